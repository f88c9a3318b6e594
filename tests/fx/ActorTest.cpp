// Frame animation from a sheet: the order and timing of the cells shown, and the scale kept for
// pictures reduced on loading.

#include <vector>

#include "FxFixture.h"
#include "engine/Layer.h"
#include "engine/TextureCache.h"
#include "fx/Actor.h"

namespace fx_test {
namespace {

using engine::RefPtr;

// Supplies one sheet of four cells, 160 x 30 in all, and a way to read back which cell is showing.
// Most tests call `update` themselves, with steps such as 0.125 s that add up exactly in binary.
class ActorTest : public FxFixture {
  protected:
    void SetUp() override {
        // The base set-up runs first, since the picture is written with the base fixture's
        // helpers.
        FxFixture::SetUp();
        // Four 40 x 30 cells in a row.
        sheet_ = writePng("sheet.png", cellSheet(4, 1, 40, 30));
    }
    // The cell the actor shows, from its texture rectangle (−1 for the whole sheet).
    static int shownCell(const Actor& actor) {
        // A cell's rectangle is drawn in by 0.5 % on each side, so it is 39.6 wide and starts 0.2
        // further right. Cell 2 starts at 80.2, and 80.2 / 40 cut to a whole number gives 2. A
        // rectangle as wide as the sheet means no cell has been picked.
        const engine::Rect& r = actor.getTextureRect();
        if (r.size.width >= actor.sheetSize.width) return -1;
        EXPECT_NEAR(r.size.width, 40.f * 0.99f, 1e-3f);
        EXPECT_NEAR(r.origin.x - 0.2f, float(int(r.origin.x / 40.f)) * 40.f, 1e-3f) << "inset 0.5 %";
        return int(r.origin.x / 40.f);
    }
    std::string sheet_;
};

TEST_F(ActorTest, CreationNeedsAPictureAndStartsHidden) {
    EXPECT_FALSE(Actor::create("", 4, 1));
    EXPECT_FALSE(Actor::create(path("missing.png"), 4, 1));
    // Column and row counts below 1 are raised to 1, which keeps the cell size from being divided
    // by zero or a negative number.
    RefPtr<Actor> actor = Actor::create(sheet_, 0, -3);
    ASSERT_TRUE(actor);
    EXPECT_EQ(actor->columns, 1);
    EXPECT_EQ(actor->rows, 1);
    EXPECT_FALSE(actor->isVisible());
    EXPECT_FALSE(actor->playing);
    EXPECT_EQ(actor->sheetSize, engine::Size(160.f, 30.f));
    // A start index of −1 means no sequence has been set yet.
    EXPECT_EQ(actor->getStartIndex(), -1);
}

TEST_F(ActorTest, GotoAndStopRunsDownwardAndStopsOnTheLastCell) {
    RefPtr<Actor> actor = Actor::create(sheet_, 4, 1);
    // A first cell above the last one makes the run go downward: 3, 2, 1, 0 at 0.25 s each.
    // Further updates leave cell 0 showing.
    actor->gotoAndStop(3, 0, 0.25f, true);
    EXPECT_TRUE(actor->isVisible());
    EXPECT_EQ(actor->getStartIndex(), 3);
    std::vector<int> shown{shownCell(*actor)};
    for (int i = 0; i < 5; ++i) {
        actor->update(0.125f);
        actor->update(0.125f);
        shown.push_back(shownCell(*actor));
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0, 0, 0}));
    EXPECT_FALSE(actor->playing);
}

TEST_F(ActorTest, GotoAndPlayShowsTheSheetForOneDurationThenLoops) {
    RefPtr<Actor> actor = Actor::create(sheet_, 4, 1);
    // With false as the last argument the first cell is not shown at once: the whole sheet stays
    // for one duration of 0.25 s. The loop then returns to cell 0, not to the whole sheet, so the
    // sheet shows just once.
    actor->gotoAndPlay(0, 3, 0.25f, false);
    std::vector<int> shown{shownCell(*actor)};
    for (int i = 0; i < 6; ++i) {
        actor->update(0.125f);
        shown.push_back(shownCell(*actor));
        actor->update(0.125f);
        shown.push_back(shownCell(*actor));
    }
    EXPECT_EQ(shown, (std::vector<int>{-1, -1, 0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 1}));
    EXPECT_TRUE(actor->playing);
}

TEST_F(ActorTest, AFrameTimeCatchesUpOverSeveralSteps) {
    RefPtr<Actor> actor = Actor::create(sheet_, 4, 1);
    actor->gotoAndPlay(0, 3, 0.25f, true);
    // Twice the cell duration in one update must move two cells on, from 0 to 2. `sequenceIndex`
    // is 3 because it points to the step that comes next, not to the one showing.
    actor->update(0.5f);
    EXPECT_EQ(shownCell(*actor), 2);
    EXPECT_EQ(actor->sequenceIndex, 3);
}

TEST_F(ActorTest, AnEmptySequenceWithNoDurationShowsNothingAndReturns) {
    RefPtr<Actor> actor = Actor::create(sheet_, 4, 1);
    // `gotoAndPlay` does not run downward as `gotoAndStop` does, so 3 to 0 gives no steps. With a
    // duration of 0 as well, catching up takes no time off, so it matters that the updates return
    // at all.
    actor->gotoAndPlay(3, 0, 0.f, true);
    actor->update(0.f);
    actor->update(1.f / 60.f);
    EXPECT_EQ(shownCell(*actor), -1);
    EXPECT_EQ(actor->getStartIndex(), -1);
    actor->gotoAndStop(std::vector<AnimeSequence>{}, 2, true);
    actor->update(1.f / 60.f);
    EXPECT_EQ(shownCell(*actor), -1);
}

TEST_F(ActorTest, GivenStepsAreMovedByTheOffsetAndKeepTheirDurations) {
    RefPtr<Actor> actor = Actor::create(sheet_, 4, 1);
    // The offset is added to each step's cell, so 0 and 1 become 2 and 3. The run counts as over
    // as soon as its last cell shows, without waiting for that step's own 0.5 s.
    actor->gotoAndStop({{0, 0.25f}, {1, 0.5f}}, 2, true);
    EXPECT_EQ(actor->getStartIndex(), 2);
    EXPECT_EQ(shownCell(*actor), 2);
    actor->update(0.25f);
    EXPECT_EQ(shownCell(*actor), 3);
    EXPECT_FALSE(actor->playing) << "a run of two steps ends on its second";
}

TEST_F(ActorTest, StopPauseAndResume) {
    RefPtr<Actor> actor = Actor::create(sheet_, 4, 1);
    actor->gotoAndPlay(0, 3, 0.25f, true);
    actor->update(0.125f);
    actor->pauseAnimaiton();
    EXPECT_FALSE(actor->playing);
    // A pause keeps the time already spent on the cell, so a resumed actor waits only for the
    // rest. A stop sets that time back to 0.
    EXPECT_FLOAT_EQ(actor->elapsed, 0.125f);
    actor->resumeAnimaiton();
    EXPECT_TRUE(actor->playing);
    actor->stopAnimaiton();
    EXPECT_FLOAT_EQ(actor->elapsed, 0.f);
    EXPECT_EQ(shownCell(*actor), 0) << "a stopped actor keeps its cell";
}

TEST_F(ActorTest, PlaysThroughTheDirectorsFrameUpdates) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    RefPtr<Actor> actor = Actor::create(sheet_, 4, 1);
    scene->addChild(actor);
    director().runWithScene(scene);
    frames(1);
    actor->gotoAndStop(0, 3, 0.1f, true);
    frames(10);  // 1/6 s: cell 1 shows from 0.1 s
    EXPECT_EQ(shownCell(*actor), 1);
    // 30 frames make 0.5 s, past the 0.3 s at which cell 3, the last, appears.
    frames(20);
    EXPECT_EQ(shownCell(*actor), 3);
    EXPECT_FALSE(actor->playing);
}

TEST_F(ActorTest, RemovesItselfWhenAskedOnceARunEnds) {
    RefPtr<engine::Layer> parent = engine::Layer::create();
    // The local reference keeps the actor alive after it leaves its parent, so it can still be
    // examined.
    RefPtr<Actor> actor = Actor::create(sheet_, 4, 1);
    parent->addChild(actor);
    actor->removeWhenDone = true;
    actor->gotoAndStop(0, 1, 0.25f, true);
    // One update shows the last cell, ends the run and takes the actor out of its parent.
    actor->update(0.25f);
    EXPECT_EQ(actor->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ActorTest, AReducedPictureIsScaledBackToItsRequestedSize) {
    // Wider than the headless device's 8192-pixel limit: halved once when reduction is on.
    const std::string wide = writePng("wide.png", solidImage(8200, 8, {255, 0, 0, 255}));
    engine::TextureCache::getInstance().setReduceOversized(true);
    // The second pass finds the picture already loaded. The reduction factor has to be known then
    // too, or the actor would appear at half its size.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first load" : "cached");
        RefPtr<Actor> actor = Actor::create(wide, 2, 1);
        ASSERT_TRUE(actor);
        // 8200 x 8 is halved to 4100 x 4, so the scales asked for are multiplied by 2: 1.5 and 0.5
        // become 3 and 1. Setting x alone must leave y as it was.
        EXPECT_EQ(actor->textureScaleInverse, engine::Size(2.f, 2.f));
        EXPECT_EQ(actor->sheetSize, engine::Size(4100.f, 4.f));
        actor->setScale(1.5f, 0.5f);
        EXPECT_FLOAT_EQ(actor->getScaleX(), 3.f);
        EXPECT_FLOAT_EQ(actor->getScaleY(), 1.f);
        actor->setScaleX(1.f);
        EXPECT_FLOAT_EQ(actor->getScaleX(), 2.f);
        EXPECT_FLOAT_EQ(actor->getScaleY(), 1.f);
    }
    // A picture within the limit is not reduced even while reduction is on, so its scale is used
    // as given.
    RefPtr<Actor> plain = Actor::create(sheet_, 4, 1);
    plain->setScale(1.5f, 0.5f);
    EXPECT_FLOAT_EQ(plain->getScaleX(), 1.5f);
}

}  // namespace
}  // namespace fx_test
