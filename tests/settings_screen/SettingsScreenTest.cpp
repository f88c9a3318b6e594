// The settings screen as a player meets it: leaving it, moving over the page with keys, pad and
// wheel, and how it looks.

#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "app/GameData.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "select/widgets/ScrollLayer.h"
#include "settings/Config.h"
#include "support/Golden.h"

namespace settings_test {
namespace {

using engine::KeyCode;

TEST_F(SettingsFixture, LeavingWithoutRebuildShowsTheSameScreenAgain) {
    ASSERT_TRUE(open());
    page()->taikoSizeCallback(nullptr, 0);
    tap(KeyCode::Back);
    tap(KeyCode::Back);  // a second back while the fade runs changes nothing
    frames(40);
    EXPECT_EQ(director().getRunningScene(), below_.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_EQ(Config::getInstance()->tk_taikosize, 0);
}

TEST_F(SettingsFixture, LeavingAfterAFolderChangeBuildsANewSongSelect) {
    ASSERT_TRUE(open());
    page()->getFolderBox()->setText(makeLibrary("other", {"Other"}));
    screen_->returnCallback(nullptr);
    frames(40);
    EXPECT_NE(director().getRunningScene(), below_.get());
    EXPECT_NE(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_EQ(GameData::getInstance()->songList.genres.at(0).songs.at(0).title, "Other");
}

TEST_F(SettingsFixture, ArrowKeysAndPadMoveOverThePageAndEnterChooses) {
    ASSERT_TRUE(open());
    EXPECT_EQ(screen_->getFocusRow(), -1);
    backend_->injectKeyPressed(KeyCode::Down);
    frames(1);
    EXPECT_EQ(screen_->getFocusRow(), 0) << "the first arrow shows where the keyboard is";
    for (int i = 0; i < 5; ++i) tap(KeyCode::Down);
    EXPECT_EQ(screen_->getFocusRow(), 5);
    tap(KeyCode::Right);
    tap(KeyCode::Right);  // the row has two buttons
    EXPECT_EQ(screen_->getFocusColumn(), 1);
    tap(KeyCode::Enter);
    EXPECT_FALSE(page()->getPending().tk_taiko_sound);
    tap(engine::KeyCode::ControllerLeft);
    tap(engine::KeyCode::ControllerA);
    EXPECT_TRUE(page()->getPending().tk_taiko_sound);

    // Down to the volume rows: left and right move the slider.
    for (int i = 0; i < 14; ++i) tap(engine::KeyCode::ControllerDown);
    EXPECT_EQ(screen_->getFocusRow(), 19);
    tap(KeyCode::Left);
    EXPECT_EQ(page()->getPending().tk_se_volume, 95);

    // The page follows the keyboard to its end, and stays inside its bounds.
    for (int i = 0; i < 10; ++i) tap(KeyCode::Down);
    EXPECT_EQ(screen_->getFocusRow(), int(page()->getRowControls().size()) - 1);
    engine::Node* container = screen_->getScrollLayer()->getContainer();
    const float bottomOffset = container->getPositionY() - container->getContentSize().height;
    EXPECT_FLOAT_EQ(bottomOffset, 0.f) << "the last row is shown at the bottom of the view";
}

TEST_F(SettingsFixture, DrumKeysStepOverRowEndsAndDonChooses) {
    ASSERT_TRUE(open());
    // The default drum keys: F and J don, D and K katsu (left, right).
    const std::pair<KeyCode, std::pair<int, int>> steps[] = {
        {KeyCode::K, {0, 0}}, {KeyCode::K, {0, 1}}, {KeyCode::K, {0, 2}}, {KeyCode::K, {1, 0}},
        {KeyCode::K, {1, 1}}, {KeyCode::D, {1, 0}}, {KeyCode::D, {0, 2}}, {KeyCode::D, {0, 1}},
        {KeyCode::D, {0, 0}}, {KeyCode::D, {0, 0}}, {KeyCode::K, {0, 1}}, {KeyCode::K, {0, 2}},
        {KeyCode::K, {1, 0}},
    };
    for (auto [key, place] : steps) {
        tap(key);
        EXPECT_EQ(std::make_pair(screen_->getFocusRow(), screen_->getFocusColumn()), place);
    }
    ASSERT_EQ(page()->getPending().tk_sound_engine, 1);
    tap(KeyCode::J);
    EXPECT_EQ(page()->getPending().tk_sound_engine, 0) << "don chose the standard player";
}

TEST_F(SettingsFixture, ATapPressesAButtonButADragThatEndsOnOneOnlyScrolls) {
    ASSERT_TRUE(open());
    // The centre of row 5's button `column`, in output pixels (y down).
    auto centre = [&](int column) {
        const engine::Rect box = page()->getRowControls()[5][column].node()->getBoundingBox();
        const engine::Vec2 world = page()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        return engine::Vec2(world.x, 720.f - world.y);
    };
    const engine::Vec2 off = centre(1);
    backend_->injectTouchBegan(1, off.x, off.y);
    frames(1);
    backend_->injectTouchEnded(1, off.x, off.y);
    frames(1);
    EXPECT_FALSE(page()->getPending().tk_taiko_sound) << "a tap on \"off\"";

    const engine::Vec2 on = centre(0);
    backend_->injectTouchBegan(2, on.x, on.y);
    frames(1);
    for (int step = 1; step <= 10; ++step) {
        backend_->injectTouchMoved(2, on.x, on.y - 10.f * step);
        frames(1);
    }
    const engine::Vec2 moved = centre(0);
    backend_->injectTouchEnded(2, moved.x, moved.y);
    frames(1);
    EXPECT_LT(moved.y, on.y - 50.f) << "the page followed the finger";
    EXPECT_FALSE(page()->getPending().tk_taiko_sound) << "the drag ended on \"on\" without pressing it";
}

TEST_F(SettingsFixture, EnterOnABoxOpensTheTextEntryAndTheAnswerIsTidied) {
    ASSERT_TRUE(open());
    engine_->dialog().pushAnswer("-0.0250");
    engine_->dialog().pushAnswer("2500");
    tap(KeyCode::Down);  // the offset box
    tap(KeyCode::Enter);
    frames(2);
    ASSERT_EQ(engine_->dialog().requests().size(), 1u);
    EXPECT_EQ(engine_->dialog().requests()[0].inputMode, engine::EditBox::kInputModeDecimal);
    EXPECT_EQ(page()->getOffsetBox()->getText(), "-0.025");

    for (int i = 0; i < 10; ++i) tap(KeyCode::Down);  // the first judgement box
    tap(KeyCode::Space);
    frames(2);
    ASSERT_EQ(engine_->dialog().requests().size(), 2u);
    EXPECT_EQ(engine_->dialog().requests()[1].text, "50");
    EXPECT_EQ(page()->getJudgeBox(0)->getText(), "150") << "the great window stops at the good one";
}

TEST_F(SettingsFixture, TheWheelScrollsThePageWithinItsBounds) {
    ASSERT_TRUE(open());
    my::ScrollLayer* scroll = screen_->getScrollLayer();
    const float start = scroll->getContentOffset().y;
    auto wheel = [&](float steps) {
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::MouseScroll;
        event.x = 640.f;  // over the page, in output pixels
        event.y = 360.f;
        event.scrollY = steps;
        backend_->injectEvent(event);
        frames(90);
    };
    wheel(-2.f);  // towards the user: further down the page
    const float down = scroll->getContentOffset().y;
    EXPECT_GT(down, start);
    EXPECT_LE(down, 0.f);
    wheel(8.f);
    frames(120);  // the spring back from past the top
    EXPECT_NEAR(scroll->getContentOffset().y, start, 0.5f) << "back at the top, and no further";
}

// Set TAIKO_UPDATE_GOLDEN=1 to write the stored images afresh (then look at them).
TEST_F(SettingsFixture, TheScreenLooksAsStored) {
    struct Case {
        const char* name;
        const char* lang;
        int downKeys;  // the page's end is reached after 29
    };
    const Case cases[] = {{"settings_en", "en_GB.UTF-8", 0},
                          {"settings_ja", "ja_JP.UTF-8", 0},
                          {"settings_en_end", "en_GB.UTF-8", 29}};
    Config::getInstance()->tk_searchpath = "/home/player/TJA";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env_.set("LANG", c.lang);
        ASSERT_TRUE(open());
        for (int i = 0; i < c.downKeys; ++i) tap(KeyCode::Down);
        frames(30);  // the indicator has faded
        test::expectGolden(*backend_, backend_->graphics().readPixels(), c.name,
                           (root_ / (std::string(c.name) + ".png")).string());
        director().reset();
        director().setBackend(backend_);
    }
}

}  // namespace
}  // namespace settings_test
