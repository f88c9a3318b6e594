/*
 * Builds the picture of one record from child sprites: `initWithKind` loads the note sheet, then
 * makes the body and the captions as the hiding mode and scale allow. Sheet pictures of the body
 * go through `addBodyPicture`, which lists them in `bodyPictures_`; animation, tint and the
 * getters work on that list alone, so captions and bar lines are not touched by them.
 */
#include "play/Note.h"

#include <cmath>

#include "chart/NoteBase.h"
#include "engine/TextureCache.h"
#include "play/PlayArt.h"
#include "theme/ThemeReader.h"

namespace {

// The record kinds with their caption cell; -1 for none.
int captionCell(int32_t kind, float gap) {
    // Only don and katsu have a close form; a gap of exactly 0.5 still falls under the limit and
    // takes it.
    switch (kind) {
        case NoteKind::Don:
            return gap < 0.5001f ? Note::DonClose : Note::Don;
        case NoteKind::Katsu:
            return gap < 0.5001f ? Note::KatsuClose : Note::Katsu;
        case NoteKind::BigDon:
            return Note::BigDon;
        case NoteKind::BigKatsu:
            return Note::BigKatsu;
        case NoteKind::Yellow:
            return Note::Yellow;
        case NoteKind::BigYellow:
            return Note::BigYellow;
        case NoteKind::Balloon:
            return Note::Balloon;
        case NoteKind::Potato:
            return Note::Potato;
        default:
            return -1;
    }
}

}  // namespace

engine::RefPtr<Note> Note::create(int32_t kind, float length, float gap, float scale, int32_t doron) {
    engine::RefPtr<Note> note(new Note());
    return note->initWithKind(kind, length, gap, scale, doron) ? note : nullptr;
}

bool Note::initWithKind(int32_t noteKind, float length, float gap, float scale, int32_t doron) {
    if (!Node::init()) return false;
    kind = noteKind;
    setCascadeOpacityEnabled(true);
    const ImageParts& notePart = art::part(ThemePart::NOTE);
    sheet_ = art::texture(notePart);
    // For a sheet of one row `frameOffset` stays 0, so both animation frames show the same row.
    if (sheet_ && art::rows(notePart) > 1.001f)
        frameOffset = float(sheet_->getPixelsHigh()) / art::rows(notePart);
    // Mode 2 still returns a valid node, with `kind` and `frameOffset` already set.
    if (doron == 2) return true;
    if (doron == 0) makeBody(length);
    if (scale > 0.f) makeCaptions(length, gap);
    return true;
}

// The parent owns the sprite and the list keeps a plain pointer, so a picture must not be removed
// from its parent while the note is in use.
engine::Sprite* Note::addBodyPicture(const engine::Rect& rect, engine::Node* parent, int z) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(sheet_.get(), rect);
    if (!sprite) return nullptr;
    parent->addChild(sprite, z);
    bodyPictures_.push_back(sprite.get());
    ++pieces;
    return sprite.get();
}

void Note::makeBody(float length) {
    // A bar line has its own picture, so it is handled before the check for the note sheet and can
    // be drawn without one.
    if (kind == NoteKind::Barline) {
        const ThemeReader& theme = *ThemeReader::getInstance();
        engine::RefPtr<engine::Texture2D> line = engine::TextureCache::getInstance().addImage("barline.png");
        if (!line) return;
        // Nearest-pixel sampling keeps the line's edges hard when it is scaled.
        line->setAliasTexParameters();
        engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(
            line.get(),
            {0.f, 0.f, theme.part(ThemePart::BARLINE).size.width, theme.part(ThemePart::SFIELD).size.height});
        if (!sprite) return;
        addChild(sprite);
        ++pieces;
        return;
    }
    if (!sheet_) return;
    const ImageParts& notePart = art::part(ThemePart::NOTE);
    const float cellW = float(sheet_->getPixelsWide()) / art::columns(notePart);
    const float cellH = float(sheet_->getPixelsHigh()) / art::rows(notePart);
    if (NoteKind::isHitNote(kind)) {
        // The note sheet's cells follow the kind codes.
        addBodyPicture({cellW * kind, 0.f, cellW, cellH}, this, 0);
    } else if (NoteKind::isRoll(kind)) {
        makeRoll(length, cellW, cellH);
    } else if (NoteKind::isBalloon(kind)) {
        // Balloon takes cells 11 and 12, the other kind 13 and 14. Moving the double picture right
        // by half a cell puts the middle of its first cell on the note's origin.
        const float first = kind == NoteKind::Balloon ? 11.f : 13.f;
        if (engine::Sprite* sprite = addBodyPicture({cellW * first, 0.f, cellW * 2.f, cellH}, this, 0))
            sprite->setPositionX(cellW * 0.5f);
    }
}

// Head at the origin, body tiles from it along the length (to the left when it is negative), a
// cut tile for the rest, and the tail at the end; the head is drawn over the body.
void Note::makeRoll(float length, float cellW, float cellH) {
    body = engine::SpriteBatchNode::createWithTexture(sheet_.get());
    if (!body) return;
    addChild(body);
    // Head, body and tail are neighbouring cells: 5, 6 and 7 for Yellow, 8, 9 and 10 otherwise.
    const int head = kind == NoteKind::Yellow ? 5 : 8;
    const float dir = length < 0.f ? -1.f : 1.f;
    const float reach = std::fabs(length);
    // Whole tiles that fit: a length of -250 with cells 100 wide gives 2, placed at x = 0 and
    // -100.
    const int count = static_cast<int>(reach / cellW);
    // Each tile is anchored on its edge nearer the head, so `x` is where it begins and `width`
    // runs away from the head in either direction. The 1.01 stretch makes neighbours overlap
    // slightly instead of leaving a seam.
    auto tile = [&](float x, float width) {
        engine::Sprite* sprite = addBodyPicture({cellW * (head + 1), 0.f, width, cellH}, body.get(), 0);
        if (!sprite) return;
        sprite->setAnchorPoint({dir < 0.f ? 1.f : 0.f, 0.5f});
        sprite->setFlippedX(dir < 0.f);
        sprite->setScaleX(1.01f);
        sprite->setPositionX(x);
    };
    for (int i = 0; i < count; ++i) tile(float(i) * cellW * dir, cellW);
    // In the same example the rest is 50 + 250 - 200 = 100; taking the half cell off again leaves
    // a cut tile 50 wide at x = -200.
    const int rest = static_cast<int>(cellW * 0.5f + reach - float(count) * cellW);
    if (float(rest) > cellW * 0.5f) tile(float(count) * cellW * dir, float(rest) - cellW * 0.5f);
    // The tail is centred on the end of the length, cut to whole units, and lies over the body
    // tiles but under the head.
    if (engine::Sprite* tail = addBodyPicture({cellW * (head + 2), 0.f, cellW, cellH}, body.get(), 1)) {
        tail->setPositionX(float(static_cast<int>(length)));
        tail->setFlippedX(dir < 0.f);
    }
    addBodyPicture({cellW * head, 0.f, cellW, cellH}, body.get(), 2);
}

void Note::makeCaptions(float length, float gap) {
    const int cell = captionCell(kind, gap);
    if (cell < 0) return;
    const ThemeReader& theme = *ThemeReader::getInstance();
    const ImageParts& captionPart = theme.part(ThemePart::SENOTE);
    engine::RefPtr<engine::Texture2D> sheet = art::texture(captionPart);
    // The note sheet is needed as well, because the captions are sized against its cells.
    if (!sheet || !sheet_) return;
    const ImageParts& notePart = theme.part(ThemePart::NOTE);
    const float noteCellH = float(sheet_->getPixelsHigh()) / art::rows(notePart);
    const float noteCellW = float(sheet_->getPixelsWide()) / art::columns(notePart);
    // `e` is the theme's note height over the sheet's cell height: 130 over 65 gives 2, and an
    // offset of 40 theme units becomes 20 in the note's units. Zero or less could not be divided
    // by sensibly.
    const float e = notePart.size.height / noteCellH;
    if (e <= 0.f) return;
    captions = engine::SpriteBatchNode::createWithTexture(sheet.get());
    if (!captions) return;
    addChild(captions, 1);
    const engine::Size scale = theme.getScale();
    const float p = float(sheet->getPixelsWide()) / art::columns(captionPart);
    const float h = float(sheet->getPixelsHigh()) / art::rows(captionPart);
    // Theme y grows downwards, so a caption row below the lane's position gives a negative y here
    // and lands under the note.
    const float y =
        (theme.part(ThemePart::SFIELD).position.y - theme.part(ThemePart::SENOTE_HR).position.y) / e;
    auto add = [&](int index, float width, float x, float sx, float sy) {
        engine::RefPtr<engine::Sprite> sprite =
            engine::Sprite::createWithTexture(sheet.get(), {p * index, 0.f, width, h});
        if (!sprite) return;
        sprite->setPosition(x, y);
        sprite->setScale(sx, sy);
        captions->addChild(sprite);
        ++pieces;
    };
    // A balloon's caption moves right by the same half cell as its picture.
    add(cell, p, NoteKind::isBalloon(kind) ? noteCellW * 0.5f : 0.f, scale.width / e, scale.height / e);
    if (!NoteKind::isRoll(kind)) return;
    // The rest of a roll carries its continuation caption, overlapping a fifth of a cell.
    const float dir = length < 0.f ? -1.f : 1.f;
    const float step = 0.8f * p;
    int r = 0;
    // With p = 100 and length 250, `left` runs 220, 140, 60, giving pieces 100, 100 and 60 wide at
    // x = 80, 160 and 220. The shift by half the missing width keeps a cut piece's near edge in
    // place, and with e = 1 the last one ends exactly at 250.
    for (float left = std::fabs(length) - 0.3f * p; left > 0.f; left -= step, ++r) {
        const float width = std::min(p, left);
        add(RollRest, width, (step * float(r + 1) - (p - width) * 0.5f) * dir, 1.f / e, 1.f / e);
    }
}

void Note::setAnimation(int32_t newFrame) {
    // Body pictures are cut from the first row, which matches the initial `frame` of 0.
    if (newFrame == frame) return;
    frame = newFrame;
    for (engine::Sprite* sprite : bodyPictures_) {
        engine::Rect rect = sprite->getTextureRect();
        // Only the row changes, so the cell and the width of a cut roll tile survive; any frame
        // other than 1 shows the first row.
        rect.origin.y = frame == 1 ? frameOffset : 0.f;
        sprite->setTextureRect(rect);
    }
}

void Note::setNoteColor(const engine::Color3B& color) {
    for (engine::Sprite* sprite : bodyPictures_) sprite->setColor(color);
}

engine::Color3B Note::getNoteColor() const {
    return bodyPictures_.empty() ? engine::Color3B{} : bodyPictures_.front()->getColor();
}

engine::Rect Note::getTextureRect() const {
    return bodyPictures_.empty() ? engine::Rect{} : bodyPictures_.front()->getTextureRect();
}
