/*
 * Drives the result screen on a headless director and checks what it builds from the last play's
 * totals and how it is left. Tests set GameData, TjaReader or Config first, then push the scene
 * and step frames until the layout exists, because the board and its marks are not there before
 * that. They then find nodes by tag or inject touches and keys through the back end. Table tests
 * restart the director between cases, but the singletons live on until TearDown, so each case has
 * to set the values it depends on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "app/Platform.h"
#include "app/PlatformBridge.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "fx/Actor.h"
#include "fx/TransitionTexture.h"
#include "result/ResultGauge.h"
#include "result/ResultScene.h"
#include "select/SongSelectScene.h"

namespace {

using result_test::ResultFixture;

class ResultSceneTest : public ResultFixture {
  protected:
    // Shows a result screen on top of `below` (when given) and runs until its layout is built.
    ResultScene* show(engine::Scene* below = nullptr) {
        // The scene to return to has to be on the stack before the result screen, which covers it.
        if (below) director().pushScene(below);
        engine::RefPtr<engine::Scene> scene = ResultScene::createScene();
        director().pushScene(scene.get());
        // Two frames are not enough: the board appears during the third, as the layout test below
        // shows.
        frames(3);
        auto* layer = dynamic_cast<ResultScene*>(scene->getChildren().front().get());
        // An ASSERT can't be used in a function that returns a value, so callers assert on the
        // pointer themselves. The local RefPtr ends here; the layer then lives only as long as the
        // director keeps its scene, so tests must not touch it once the screen has been left.
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    void tap() {
        // The middle of the 1280 by 720 screen, away from the share buttons at the right edge.
        backend_->injectTouchBegan(0, 640.f, 360.f);
        backend_->injectTouchEnded(0, 640.f, 360.f);
    }
};

TEST_F(ResultSceneTest, LayoutIsBuiltOnTheSecondVisibleFrame) {
    // Pushed by hand because show() steps three frames at once and would skip the moment before
    // the layout.
    engine::RefPtr<engine::Scene> scene = ResultScene::createScene();
    director().pushScene(scene.get());
    frames(2);
    auto* layer = dynamic_cast<ResultScene*>(scene->getChildren().front().get());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChildByTag(ResultScene::kBoardTag), nullptr);
    frames(1);
    EXPECT_NE(layer->getChildByTag(ResultScene::kBoardTag), nullptr);
    EXPECT_NE(layer->getChildByTag(ResultScene::kGaugeTag), nullptr);
    EXPECT_EQ(layer->frameCount, 2);
    EXPECT_FALSE(GameData::getInstance()->fromPlay);
}

TEST_F(ResultSceneTest, CrownPicksBackgroundAndMessageFrame) {
    struct Case {
        int crown;
        ThemePart background;
        int frame;
    };
    // Crown 1 alone gets the failure background and message frame 1; crowns 2 to 4 share the clear
    // background and frame 0.
    for (Case c : {Case{1, ThemePart::RESULT_BG_FAILURE, 1}, Case{2, ThemePart::RESULT_BG_CLEAR, 0},
                   Case{3, ThemePart::RESULT_BG_CLEAR, 0}, Case{4, ThemePart::RESULT_BG_CLEAR, 0}}) {
        SCOPED_TRACE(c.crown);
        restart();
        GameData::getInstance()->crown = c.crown;
        ResultScene* layer = show();
        ASSERT_NE(layer, nullptr);
        auto* background = dynamic_cast<engine::Sprite*>(layer->getChildByTag(ResultScene::kBackgroundTag));
        ASSERT_NE(background, nullptr);
        // Textures are compared by pointer, which relies on the cache handing out the same texture
        // for the same file.
        EXPECT_EQ(background->getTexture(), engine::TextureCache::getInstance()
                                                .addImage(ThemeReader::getInstance()->part(c.background).file)
                                                .get());
        auto* message = dynamic_cast<Actor*>(layer->getChildByTag(ResultScene::kMessageTag));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getStartIndex(), c.frame);
    }
}

TEST_F(ResultSceneTest, MarksFollowBadsAndNewRecord) {
    struct Case {
        int bad;
        bool newRecord;
    };
    for (Case c : {Case{0, true}, Case{1, false}}) {
        restart();
        GameData::getInstance()->badCount = c.bad;
        GameData::getInstance()->newRecord = c.newRecord;
        ResultScene* layer = show();
        ASSERT_NE(layer, nullptr);
        // The full combo mark depends on the bad count alone, here 0 against 1. Both marks are
        // checked for absence as well as presence.
        EXPECT_EQ(layer->getChildByTag(ResultScene::kFullComboTag) != nullptr, c.bad == 0);
        EXPECT_EQ(layer->getChildByTag(ResultScene::kNewRecordTag) != nullptr, c.newRecord);
    }
}

TEST_F(ResultSceneTest, ABestThatWasNotSavedIsSaidWithItsReason) {
    // An empty reason means the best was saved, so no notice may appear.
    for (const std::string why : {"", "No space left on device"}) {
        restart();
        GameData::getInstance()->newRecord = true;
        GameData::getInstance()->bestNotSaved = why;
        ResultScene* layer = show();
        ASSERT_NE(layer, nullptr);
        auto* notice = dynamic_cast<engine::Label*>(layer->getChildByTag(ResultScene::kNotSavedTag));
        // Asserted, so that a wrong presence ends the test before the text and position are looked
        // at.
        ASSERT_EQ(notice != nullptr, !why.empty()) << why;
        if (notice) {
            std::string expected = LocalizedString::getInstance()->getValueForKey("best_not_saved");
            // Puts the reason in place of the two characters of the "%s" placeholder. If the
            // localized text had no placeholder, find would give npos and replace would throw
            // std::out_of_range.
            expected.replace(expected.find("%s"), 2, why);
            EXPECT_EQ(notice->getString(), expected);
            // Inside the screen, clear of the share buttons on the right.
            EXPECT_LE(notice->getBoundingBox().getMaxX(), 1280.f - 150.f);
            EXPECT_GE(notice->getBoundingBox().getMinX(), 0.f);
        }
    }
    GameData::getInstance()->bestNotSaved.clear();
}

TEST_F(ResultSceneTest, MessagePopsInOnceTheGaugeHasFilled) {
    ResultScene* layer = show();
    ASSERT_NE(layer, nullptr);
    engine::Node* message = layer->getChildByTag(ResultScene::kMessageTag);
    ASSERT_NE(message, nullptr);
    // A gauge of 100 waits 100 / 90 + 0.1 s, about 1.21 s (72.7 frames; the first after the
    // layout counts zero).
    frames(72);
    EXPECT_FALSE(message->isVisible());
    // After 72 frames 71 have counted, about 1.18 s, so the message is still hidden. Two more make
    // 73, about 1.22 s, just past the wait of 1.21 s.
    frames(2);
    EXPECT_TRUE(message->isVisible());
}

TEST_F(ResultSceneTest, ALongTitleIsSqueezedOntoTheScreenAShortOneIsNot) {
    for (const bool longTitle : {false, true}) {
        restart();
        std::string title = "Song";
        if (longTitle)
            for (int i = 0; i < 12; ++i) title += " とても長い曲名 Very Long Title";
        TjaReader::getInstance()->title = title;
        ResultScene* layer = show();
        ASSERT_NE(layer, nullptr);
        engine::Node* label = layer->getChildByTag(ResultScene::kTitleTag);
        ASSERT_NE(label, nullptr);
        // The content size ignores the node's own scale, so the width on screen is the product of
        // the two. The left edge below takes the position as the title's centre.
        const float width = label->getContentSize().width * label->getScaleX();
        const float left = label->getPositionX() - width / 2.f;
        EXPECT_GE(left, 0.f) << title;
        EXPECT_LE(left + width, 1280.f) << title;
        // Checked both ways: the long title must be scaled down, and the short one must keep its
        // full width.
        EXPECT_EQ(label->getScaleX() < 1.f, longTitle) << title;
    }
}

TEST_F(ResultSceneTest, ShareTextHasTitleFullComboScoreRateAndCombo) {
    GameData* data = GameData::getInstance();
    data->maxCombo = 3;
    data->score = 1000;
    ResultScene* layer = show();
    ASSERT_NE(layer, nullptr);
    // The fixture's 98 greats, 2 goods and no bads give 100%, so a good counts as much as a great
    // in this rate.
    EXPECT_EQ(layer->getShareString(),
              "「Song」をプレイ！フルコンボ！ スコア 1000 / 正確さ 100% / 最大コンボ 3");
    // The same layer is asked again after the totals change, so the text has to be made from
    // GameData at each call. 995 of 996 is 99.9%, which is cut to 99 and not rounded up to 100,
    // and the single bad removes the full combo phrase.
    data->greatCount = 995;
    data->goodCount = 0;
    data->badCount = 1;
    EXPECT_EQ(layer->getShareString(), "「Song」をプレイ！ スコア 1000 / 正確さ 99% / 最大コンボ 3");
}

TEST_F(ResultSceneTest, InputLeavesForTheKeptSongSelectOnlyOnce) {
    struct Case {
        const char* name;
        std::function<void(engine::HeadlessBackend&)> input;
    };
    const Case cases[] = {
        {"two taps",
         [](engine::HeadlessBackend& b) {
             // Two separate touches arrive before the next frame; the second must not make the
             // screen leave again.
             for (int id : {0, 1}) {
                 b.injectTouchBegan(id, 640.f, 360.f);
                 b.injectTouchEnded(id, 640.f, 360.f);
             }
         }},
        {"Enter", [](engine::HeadlessBackend& b) { b.injectKeyPressed(engine::KeyCode::Enter); }},
        {"Space", [](engine::HeadlessBackend& b) { b.injectKeyPressed(engine::KeyCode::Space); }},
        {"drum key", [](engine::HeadlessBackend& b) { b.injectKeyPressed(engine::KeyCode::J); }},
        {"pad button", [](engine::HeadlessBackend& b) { b.injectKeyPressed(engine::controllerButton(0)); }},
        {"Backspace",
         [](engine::HeadlessBackend& b) {
             // Press and release are both sent, because a press of the back key alone does not
             // leave, as the last test checks.
             b.injectKeyPressed(engine::KeyCode::Backspace);
             b.injectKeyReleased(engine::KeyCode::Backspace);
         }},
        {"Escape",
         [](engine::HeadlessBackend& b) {
             // The key is pressed and released twice within one frame, so the second release meets
             // a screen that is already leaving.
             b.injectKeyPressed(engine::KeyCode::Back);
             b.injectKeyReleased(engine::KeyCode::Back);
             b.injectKeyPressed(engine::KeyCode::Back);
             b.injectKeyReleased(engine::KeyCode::Back);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // With this setting on and a scene below on the stack, leaving goes back to that scene and
        // builds no new song select.
        Config::getInstance()->tk_menu_keep = true;
        // Holding a reference here keeps the scene alive, so the pointer comparison at the end is
        // valid.
        engine::RefPtr<engine::Scene> kept = engine::Scene::create();
        ResultScene* layer = show(kept.get());
        ASSERT_NE(layer, nullptr);
        c.input(*backend_);
        frames(1);
        EXPECT_TRUE(layer->leaving);
        // One frame after the input the transition is the running scene; the 70 frames that follow
        // let it finish.
        EXPECT_NE(dynamic_cast<TransitionTexture*>(director().getRunningScene()), nullptr);
        frames(70);
        // These three checks would catch a second leave: the director still runs, the kept scene
        // is on show, and it is the only one on the stack.
        EXPECT_FALSE(director().isEnded());
        EXPECT_EQ(director().getRunningScene(), kept.get());
        EXPECT_EQ(director().getSceneStackSize(), 1u);
    }
}

TEST_F(ResultSceneTest, WithoutKeptScreenItReturnsToANewSongSelect) {
    // Nothing lies below the result screen here, so even with the setting on there is no scene to
    // go back to and a new song select is expected.
    for (bool keep : {false, true}) {
        restart();
        Config::getInstance()->tk_menu_keep = keep;
        ResultScene* layer = show();
        ASSERT_NE(layer, nullptr);
        tap();
        frames(70);
        engine::Scene* running = director().getRunningScene();
        ASSERT_NE(running, nullptr);
        // Asserted because front() on an empty vector is undefined.
        ASSERT_FALSE(running->getChildren().empty());
        EXPECT_NE(dynamic_cast<SongSelectScene*>(running->getChildren().front().get()), nullptr) << keep;
    }
}

// Records what the screen shares.
class ClipboardBridge : public PlatformBridge {
  public:
    // Keeps a reference to the caller's vector, so the vector must outlive the bridge.
    explicit ClipboardBridge(std::vector<std::string>& copied) : copied_(copied) {}
    std::string getInternalStorage() override { return {}; }
    std::string getExternalStorage() override { return {}; }
    std::string sjis2utf8(const std::string& bytes) override { return bytes; }
    void copyToClipboard(const std::string& text) override { copied_.push_back(text); }
    void openLink(const std::string&) override {}

  private:
    std::vector<std::string>& copied_;
};

TEST_F(ResultSceneTest, ShareButtonsShareTheTextAndTheTouchLeavesToo) {
    // The buttons stand 60 units from the right edge, 50 and 140 above the bottom.
    for (float y : {50.f, 140.f}) {
        restart();
        std::vector<std::string> copied;
        Platform::setBridge(std::make_unique<ClipboardBridge>(copied));
        ResultScene* layer = show();
        ASSERT_NE(layer, nullptr);
        // Touches count y from the top while the buttons are placed from the bottom: 50 becomes
        // 670 and 140 becomes 580, both at x 1220.
        backend_->injectTouchBegan(0, 1280.f - 60.f, 720.f - y);
        backend_->injectTouchEnded(0, 1280.f - 60.f, 720.f - y);
        frames(1);
        // Removes the bridge before `copied` goes out of scope at the end of the loop body, since
        // the bridge refers to it.
        Platform::setBridge(nullptr);
        // Comparing with a list of one text also proves that a single touch shares exactly once.
        EXPECT_EQ(copied, std::vector<std::string>{layer->getShareString()}) << y;
        EXPECT_TRUE(layer->leaving);
    }
}

TEST_F(ResultSceneTest, BackKeyPressAloneDoesNotLeave) {
    ResultScene* layer = show();
    ASSERT_NE(layer, nullptr);
    backend_->injectKeyPressed(engine::KeyCode::Back);
    frames(1);
    EXPECT_FALSE(layer->leaving);
}

}  // namespace
