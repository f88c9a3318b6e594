// The settings screen over a real song select: reached from its corner button, left back to it.

#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "app/GameData.h"
#include "select/SongSelectScene.h"
#include "settings/Config.h"

namespace settings_test {
namespace {

using engine::KeyCode;

TEST_F(SettingsFixture, TheCornerButtonOpensSettingsAndBackReturnsToTheSameSongSelect) {
    // The reference keeps this scene alive while it is covered, so the pointer comparisons below
    // stay meaningful.
    engine::RefPtr<engine::Scene> select = SongSelectScene::createScene();
    ASSERT_TRUE(select);
    start(select.get());
    frames(5);
    // The settings button stands 60 units from the right edge and 55 above the bottom.
    backend_->injectTouchBegan(1, 1280.f - 60.f, 720.f - 55.f);
    // A frame between touch down and touch up lets the button see them as two separate events.
    frames(1);
    backend_->injectTouchEnded(1, 1280.f - 60.f, 720.f - 55.f);
    frames(40);
    engine::Scene* settings = director().getRunningScene();
    ASSERT_NE(settings, select.get());
    // The running scene is a plain wrapper, and the settings screen is its first child.
    ASSERT_NE(dynamic_cast<SettingsScene*>(settings->getChildren().front().get()), nullptr);
    EXPECT_EQ(director().getSceneBelowTop(), select.get());

    tap(KeyCode::Back);
    frames(40);
    EXPECT_EQ(director().getRunningScene(), select.get()) << "nothing changed: the same song select";
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(SettingsFixture, AChangedSongOrderReplacesSongSelectWithANewOne) {
    // Holding the old scene after it is replaced also keeps its address taken, so the new scene
    // cannot appear at the same address and make the inequality below fail by chance.
    engine::RefPtr<engine::Scene> select = SongSelectScene::createScene();
    start(select.get());
    director().pushScene(SettingsScene::createScene().get());
    frames(1);
    auto* screen = dynamic_cast<SettingsScene*>(director().getRunningScene()->getChildren().front().get());
    ASSERT_NE(screen, nullptr);
    // The callback only changes the page's pending choice. Leaving with Backspace saves it, and
    // the changed order is what calls for a new song select.
    screen->getSettingsLayer()->songOrderCallback(nullptr, 1);
    tap(KeyCode::Backspace);
    frames(40);
    engine::Scene* running = director().getRunningScene();
    EXPECT_NE(running, select.get());
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<SongSelectScene*>(running->getChildren().front().get()), nullptr)
        << "a song select screen, built afresh";
    // A size of 1 shows that the settings screen and the old song select have both left the stack.
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_EQ(Config::getInstance()->tk_song_order, 1);
}

}  // namespace
}  // namespace settings_test
