// Dancers: frame times from the tempo, the cell each frame shows, and dancers joining and leaving
// in step with dancer 0.

#include "FxFixture.h"
#include "app/GameData.h"
#include "app/Platform.h"
#include "engine/TextureCache.h"
#include "fx/Dancer.h"
#include "fx/DancerManager.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace fx_test {
namespace {

using engine::RefPtr;

// Each test starts from a theme in which every dancer plays the same eight frames of one sheet, so
// a frame index, a cell and a time can be worked out by hand. Tests that need a different theme or
// setting change it before creating the dancer or manager.
class DancerTest : public FxFixture {
  protected:
    // Every dancer: loopBeat 16 and eight frames on a 4 x 2 sheet of 100 x 50 cells.
    void SetUp() override {
        FxFixture::SetUp();
        writePng("dancer.png", cellSheet(4, 2, 100, 50));
        ThemeReader& theme = *ThemeReader::getInstance();
        for (int n = 0; n < ThemeReader::kDancerCount; ++n) {
            DancerAnimation& dancer = theme.dancers[n];
            dancer.loopBeat = 16.f;
            // The frames name the picture without a folder, so the directory carries its own
            // trailing slash.
            dancer.directory = folder_.path() + "/";
            // Frames run row by row: frame f sits in column f % 4 and row f / 4, so frame 6 is
            // column 2, row 1.
            for (int f = 0; f < 8; ++f)
                dancer.moves[0].frames.push_back({"dancer.png", {4.f, 2.f}, f % 4, f / 4});
            // Theme positions count y downwards from the top of the 720-high screen, so 400 here
            // becomes 320 in the node positions checked below.
            theme.parts[size_t(ThemePart::DANCER_1) + n].position = {100.f + 200.f * n, 400.f};
        }
        GameData::getInstance()->bpm = 120.f;
    }
};

TEST_F(DancerTest, FrameTimeFollowsTheTempo) {
    RefPtr<Dancer> dancer = Dancer::create(0);
    ASSERT_TRUE(dancer);
    EXPECT_FLOAT_EQ(dancer->frameTime, 1.f);  // 16 × 60 ÷ (120 × 8)
    // Three quarters of a frame time is not enough for a step, so there is still no sprite. The
    // next quarter completes the first second: frame 0 is shown and frameIndex moves on to 1. The
    // index therefore names the next frame to show, not the visible one.
    dancer->update(0.75f);
    EXPECT_EQ(dancer->frameIndex, 0);
    EXPECT_FALSE(dancer->sprite);
    dancer->update(0.25f);
    EXPECT_EQ(dancer->frameIndex, 1);
    ASSERT_TRUE(dancer->sprite);

    // The tempo is read again during update, so a change takes effect on a living dancer: 16 × 60
    // ÷ (240 × 8) = 0.5. The 2.5 s step below then covers five frames at once, from index 2 to 7.
    GameData::getInstance()->bpm = 240.f;
    dancer->update(0.5f);
    EXPECT_FLOAT_EQ(dancer->frameTime, 0.5f);
    EXPECT_EQ(dancer->frameIndex, 2);
    dancer->update(2.5f);
    EXPECT_EQ(dancer->frameIndex, 7);
    dancer->update(0.5f);
    EXPECT_EQ(dancer->frameIndex, 0) << "back to the first frame after the last";
}

TEST_F(DancerTest, EachFrameShowsItsCellWithASmallInset) {
    RefPtr<Dancer> dancer = Dancer::create(2);
    ASSERT_TRUE(dancer);
    dancer->update(1.f);  // frame 0
    dancer->update(6.f);  // frames 1 to 6; frame 6 is cell (2, 1)
    // The inset is 0.5 on both axes although the cell is only 50 high, which gives a rectangle of
    // (200.5, 50.5, 99, 49).
    const float e = 100.f * 0.005f;
    EXPECT_EQ(dancer->sprite->getTextureRect(),
              engine::Rect(e + 200.f, e + 50.f, 100.f - 2 * e, 50.f - 2 * e));
}

TEST_F(DancerTest, NoFramesForMoveZeroGivesNoDancer) {
    // Only dancer 1 loses its frames; dancer 0 must still be created, so the failure stays with
    // the dancer that has nothing to show.
    ThemeReader::getInstance()->dancers[1].moves[0].frames.clear();
    EXPECT_FALSE(Dancer::create(1));
    EXPECT_TRUE(Dancer::create(0));
}

TEST_F(DancerTest, DancersLeaveAndRejoinInStepWithDancerZero) {
    RefPtr<DancerManager> manager = DancerManager::create();
    ASSERT_TRUE(manager);
    auto* lead = static_cast<Dancer*>(manager->getChildByTag(0));
    ASSERT_TRUE(lead);
    EXPECT_EQ(lead->getPosition(), engine::Vec2(100.f, 320.f));
    EXPECT_FALSE(manager->getChildByTag(1));

    // Changes in number are checked after an update of zero seconds, which lets dancers join or
    // leave without moving the lead's animation on.
    manager->setDancerNumber(5);
    manager->update(0.f);
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(manager->getChildByTag(i)) << i;
    EXPECT_EQ(manager->shownCount, 5);

    manager->setDancerNumber(3);
    manager->update(0.f);
    EXPECT_TRUE(manager->getChildByTag(2));
    EXPECT_FALSE(manager->getChildByTag(3));
    EXPECT_FALSE(manager->getChildByTag(4));

    // Only the lead is advanced: at one second a frame, 3.5 s gives index 3 with half a frame left
    // over. Dancers 3 and 4 must take over both index and elapsed time, as a matching index alone
    // would let them change frames up to one frame time apart.
    lead->update(3.5f);
    ASSERT_EQ(lead->frameIndex, 3);
    manager->setDancerNumber(5);
    manager->update(0.f);
    for (int i = 3; i < 5; ++i) {
        auto* dancer = static_cast<Dancer*>(manager->getChildByTag(i));
        ASSERT_TRUE(dancer) << i;
        EXPECT_EQ(dancer->frameIndex, lead->frameIndex);
        EXPECT_FLOAT_EQ(dancer->elapsed, lead->elapsed);
        EXPECT_EQ(dancer->getPosition(), engine::Vec2(100.f + 200.f * i, 320.f));
    }
}

TEST_F(DancerTest, TheDancerCacheLoadsEveryFrameAheadAndIsDroppedOnlyWhenMemoryIsShort) {
    // The setting has to be on before the manager is created, because the textures are expected
    // right after create.
    Config::getInstance()->tk_dancer_cache = true;
    RefPtr<DancerManager> manager = DancerManager::create();
    // The list has one entry per frame, not per file: all forty entries come from the same
    // picture.
    ASSERT_EQ(manager->cachedTextures.size(), 40u) << "five dancers of eight frames";
    const std::string picture = manager->cachedTextures[0]->getPath();
    manager->cachedTextures.resize(1);
    manager->releaseCache();
    EXPECT_TRUE(manager->cachedTextures.empty());
    int total = 0, free = 0, inactive = 0;
    Platform::getMemoryInfo(total, free, inactive);
    // A value of −1 counts as unknown, and an unknown amount is not treated as short memory. The
    // list is emptied either way; only the texture cache entry depends on this.
    const bool short_ = free != -1 && inactive != -1 && free + inactive < DancerManager::kLowMemoryKb;
    EXPECT_EQ(bool(engine::TextureCache::getInstance().getTextureForKey(picture)), !short_);
}

TEST_F(DancerTest, TheCrowdComesUpAtSoulMaxAndGoesDownAfter) {
    ThemeReader& theme = *ThemeReader::getInstance();
    // The picture and jump height must be in the theme before the manager is created.
    theme.part(ThemePart::MOB).file = writePng("mob.png", solidImage(200, 60, {90, 90, 90, 255}));
    theme.mobJumpHeight = 20.f;
    RefPtr<DancerManager> manager = DancerManager::create();
    RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(manager);
    director().runWithScene(scene);
    frames(1);
    ASSERT_TRUE(manager->mob);
    // Home is centred at 1280 ÷ 2 and lies one jump height below the bottom edge, so a full jump
    // of 20 brings the crowd exactly to y = 0.
    EXPECT_EQ(manager->mobHome, engine::Vec2(640.f, -20.f));
    EXPECT_FALSE(manager->mob->isVisible());

    manager->enableSoulMax(true);
    frames(31);
    EXPECT_TRUE(manager->mob->isVisible());
    EXPECT_GE(manager->mob->getPositionY(), -20.f) << "home, or above it in a jump";
    EXPECT_LE(manager->mob->getPositionY(), 0.f);
    // A single action means that nothing is left over from the rise to fight with the jumping over
    // the position.
    EXPECT_EQ(manager->mob->getNumberOfRunningActions(), 1u);

    manager->enableSoulMax(false);
    frames(35);
    EXPECT_FALSE(manager->mob->isVisible());
    // The crowd ends a whole screen height below home, at −740, and not merely hidden in place.
    EXPECT_FLOAT_EQ(manager->mob->getPositionY(), -20.f - 720.f);
}

}  // namespace
}  // namespace fx_test
