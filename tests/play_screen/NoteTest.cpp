// Note pictures by kind, on the built-in theme's sheet (15 x 2 cells of 104 pixels).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayScreenFixture.h"
#include "engine/Sprite.h"
#include "play/Note.h"
#include "theme/ThemeReader.h"

namespace play_test {
namespace {

constexpr float kCell = 104.f;

using NoteTest = PlayScreenFixture;

// The pictures among the children of `parent` (batches are left out).
std::vector<engine::Sprite*> sprites(engine::Node* parent) {
    // The pointers are borrowed: they stay valid only while the parent keeps its children.
    std::vector<engine::Sprite*> out;
    // A note without a body or captions passes null here and gives an empty list.
    if (!parent) return out;
    for (const auto& child : parent->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) out.push_back(sprite);
    return out;
}

// Caption cells of a note's caption batch, in order.
std::vector<int> captionCells(const Note& note) {
    std::vector<int> cells;
    // Caption cells are 96 pixels wide, so a rectangle starting at x = 192 is cell 2. Rounding
    // absorbs float error, and the row is ignored.
    for (engine::Sprite* s : sprites(note.captions.get()))
        cells.push_back(static_cast<int>(std::lround(s->getTextureRect().origin.x / 96.f)));
    return cells;
}

TEST_F(NoteTest, HitNotesShowTheirCellAndCaptionByGap) {
    // The close caption applies up to and including a gap of 0.5: 0.5 gives KatsuClose, while
    // 0.5001 gives the ordinary Don. Big notes keep one caption even at 0.25.
    const struct {
        int kind;
        float gap;
        int caption;
    } table[] = {{1, 1.f, Note::Don},         {1, 0.25f, Note::DonClose}, {1, 0.5001f, Note::Don},
                 {2, 0.5f, Note::KatsuClose}, {2, 2.f, Note::Katsu},      {3, 0.25f, Note::BigDon},
                 {4, 0.25f, Note::BigKatsu}};
    for (const auto& row : table) {
        engine::RefPtr<Note> note = Note::create(row.kind, 0.f, row.gap, 1.f, 0);
        ASSERT_TRUE(note);
        ASSERT_EQ(note->getChildrenCount(), 2u) << row.kind;  // the picture and the caption batch
        // The kind is also the column on the sheet: kind 3 starts at x = 3 * 104 = 312.
        EXPECT_EQ(note->getTextureRect(), engine::Rect(kCell * row.kind, 0.f, kCell, kCell));
        EXPECT_EQ(captionCells(*note), std::vector<int>{row.caption}) << row.kind << " " << row.gap;
    }
}

// The sign of the length sets the direction of the roll, so one set of checks runs for both signs,
// with positions multiplied by dir.
TEST_F(NoteTest, RollTilesItsBodyAlongTheLengthAndMirrorsWhenNegative) {
    for (const float dir : {1.f, -1.f}) {
        // The length is 2.4 * 104 = 249.6 pixels, chosen so that the last tile is a partial one.
        engine::RefPtr<Note> roll = Note::create(5, 2.4f * kCell * dir, 1.f, 1.f, 0);
        ASSERT_TRUE(roll && roll->body);
        std::vector<engine::Sprite*> parts = sprites(roll->body.get());
        // Two whole tiles, a 0.4-cell tile, the tail and the head.
        ASSERT_EQ(parts.size(), 5u);
        // The last width is floor(93.6) - 52 = 41 pixels, not the plain 41.6, because rounding
        // down happens with half a cell included.
        const float widths[] = {kCell, kCell, std::floor(0.9f * kCell) - 0.5f * kCell};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(parts[i]->getTextureRect().origin.x, 6 * kCell);
            EXPECT_FLOAT_EQ(parts[i]->getTextureRect().size.width, widths[i]);
            EXPECT_FLOAT_EQ(parts[i]->getPositionX(), float(i) * kCell * dir);
            // A mirrored tile is anchored at its right edge, so it extends left from its position
            // and still meets its neighbour.
            EXPECT_EQ(parts[i]->getAnchorPoint().x, dir < 0 ? 1.f : 0.f);
            EXPECT_EQ(parts[i]->isFlippedX(), dir < 0);
        }
        EXPECT_EQ(parts[3]->getTextureRect().origin.x, 7 * kCell);  // tail
        // Truncation goes towards zero, giving 249 and -249. Rounding down would put the mirrored
        // tail at -250, one pixel further out than the other.
        EXPECT_FLOAT_EQ(parts[3]->getPositionX(), std::trunc(2.4f * kCell * dir));
        EXPECT_EQ(parts[4]->getTextureRect().origin.x, 5 * kCell);  // head, drawn last
        EXPECT_EQ(parts[4]->getPositionX(), 0.f);
        EXPECT_GT(parts[4]->getLocalZOrder(), parts[3]->getLocalZOrder());
        // The head's caption, then continuation captions along the body, on the same side.
        std::vector<engine::Sprite*> captions = sprites(roll->captions.get());
        // Needed before the loop below, which would check nothing if the head's caption were the
        // only one.
        ASSERT_GE(captions.size(), 2u);
        EXPECT_EQ(captionCells(*roll).front(), Note::Yellow);
        for (size_t i = 1; i < captions.size(); ++i) {
            EXPECT_EQ(captionCells(*roll)[i], Note::RollRest);
            // Multiplying by dir makes the product positive when the caption lies on the body's
            // side of the head, whichever way the roll runs.
            EXPECT_GT(captions[i]->getPositionX() * dir, 0.f);
        }
    }
}

TEST_F(NoteTest, BalloonIsTwoCellsWideAndBarLineHasNoCaption) {
    engine::RefPtr<Note> balloon = Note::create(7, 300.f, 1.f, 1.f, 0);
    ASSERT_TRUE(balloon);
    // Kind and column differ from here on: kind 7 starts at column 11 (x = 1144) and kind 9 at
    // column 13 (x = 1352), each 208 pixels wide.
    EXPECT_EQ(balloon->getTextureRect(), engine::Rect(11 * kCell, 0.f, 2 * kCell, kCell));
    // The double-width picture is shifted by half a cell, 52 pixels, from the note's own position.
    EXPECT_EQ(sprites(balloon.get()).front()->getPositionX(), kCell * 0.5f);
    EXPECT_EQ(captionCells(*balloon), std::vector<int>{Note::Balloon});
    engine::RefPtr<Note> potato = Note::create(9, 300.f, 1.f, 1.f, 0);
    EXPECT_EQ(potato->getTextureRect(), engine::Rect(13 * kCell, 0.f, 2 * kCell, kCell));

    engine::RefPtr<Note> line = Note::create(15, 0.f, 1.f, 1.f, 0);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->pieces, 1);
    EXPECT_FALSE(line->captions);
    // Markers have no picture at all.
    for (int kind : {8, 10, 11, 13}) EXPECT_EQ(Note::create(kind, 0.f, 1.f, 1.f, 0)->pieces, 0) << kind;
}

TEST_F(NoteTest, DoronHidesBodiesAndBarLinesThenEverything) {
    engine::RefPtr<Note> captionsOnly = Note::create(1, 0.f, 1.f, 1.f, 1);
    EXPECT_TRUE(captionsOnly->captions);
    // The hidden picture is not counted, but the caption batch is, so pieces stays at 1.
    EXPECT_EQ(captionsOnly->pieces, 1);
    // A bar line has no caption to fall back on, so hiding its picture leaves nothing.
    EXPECT_EQ(Note::create(15, 0.f, 1.f, 1.f, 1)->pieces, 0);
    EXPECT_FALSE(Note::create(5, 300.f, 1.f, 1.f, 1)->body);
    // At level 2 the captions go as well, leaving the note object without children.
    for (int kind : {1, 5, 7, 15}) EXPECT_EQ(Note::create(kind, 300.f, 1.f, 1.f, 2)->getChildrenCount(), 0u);
    // No vertical scale, no caption.
    EXPECT_FALSE(Note::create(1, 0.f, 1.f, 0.f, 0)->captions);
}

TEST_F(NoteTest, BounceTakesTheSecondRowAndColourTintsTheBody) {
    // Kind 6 is a roll, so frame and colour changes have to reach each sprite in its body batch,
    // not just one picture.
    engine::RefPtr<Note> note = Note::create(6, 250.f, 1.f, 1.f, 0);
    note->setAnimation(1);
    for (engine::Sprite* s : sprites(note->body.get())) EXPECT_EQ(s->getTextureRect().origin.y, kCell);
    note->setAnimation(0);
    for (engine::Sprite* s : sprites(note->body.get())) EXPECT_EQ(s->getTextureRect().origin.y, 0.f);
    note->setNoteColor({255, 100, 50});
    EXPECT_EQ(note->getNoteColor(), (engine::Color3B{255, 100, 50}));
    for (engine::Sprite* s : sprites(note->body.get()))
        EXPECT_EQ(s->getColor(), (engine::Color3B{255, 100, 50}));
    // Captions keep their own colour.
    for (engine::Sprite* s : sprites(note->captions.get())) EXPECT_EQ(s->getColor(), engine::Color3B{});

    // A sheet of one row has no second frame: both show the same picture.
    ThemeReader::getInstance()->part(ThemePart::NOTE).grid.height = 1.f;
    // Created after the grid change so that it is built for a one-row sheet. The change lives in
    // the shared ThemeReader until TearDown destroys it.
    engine::RefPtr<Note> flat = Note::create(1, 0.f, 1.f, 1.f, 0);
    EXPECT_EQ(flat->frameOffset, 0.f);
    flat->setAnimation(1);
    EXPECT_EQ(flat->getTextureRect().origin.y, 0.f);
}

}  // namespace
}  // namespace play_test
