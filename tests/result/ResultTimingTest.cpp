// The timing strip of the result screen: its figures and histogram, and the button that sets the
// song's own offset from the play's median error through a confirming dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultFixture.h"
#include "library/SongList.h"
#include "result/ResultScene.h"
#include "result/ResultTiming.h"
#include "select/widgets/ConfirmDialog.h"
#include "support/TempDir.h"

namespace {

using result_test::ResultFixture;

// The button's middle, in output pixels (y down): the strip stands 6 above the bottom, centred.
constexpr float kButtonX = 120.f + ResultTiming::kWidth - 165.f - 16.f;
constexpr float kButtonY = 720.f - (6.f + ResultTiming::kHeight - 18.f - 8.f);

class ResultTimingTest : public ResultFixture {
  protected:
    void SetUp() override {
        ResultFixture::SetUp();
        if (HasFatalFailure()) return;
        env_.set("LC_ALL", "en_US.UTF-8");
        song_.path = dir_.file("song.tja");
        song_.settings.offset = -0.5f;
        GameData* data = GameData::getInstance();
        data->selectedSong = &song_;
        // Median +12 ms, mean +7 ms; two early and one late beyond the 50 ms great window.
        data->hitErrors = {-80, -60, 0, 10, 12, 14, 20, 30, 117};
        data->greatWindow = 50;
        data->goodWindow = 150;
        data->badWindow = 210;
        data->autoPlayed = false;
    }

    ResultScene* show() {
        engine::RefPtr<engine::Scene> scene = ResultScene::createScene();
        director().pushScene(scene.get());
        frames(3);
        return dynamic_cast<ResultScene*>(scene->getChildren().front().get());
    }
    static ResultTiming* timing(ResultScene* screen) {
        return dynamic_cast<ResultTiming*>(screen->getChildByTag(ResultScene::kTimingTag));
    }
    static ConfirmDialog* dialog(ResultScene* screen) {
        return dynamic_cast<ConfirmDialog*>(screen->getChildByTag(ResultScene::kOffsetDialogTag));
    }
    void click(float x, float y) {
        backend_->injectTouchBegan(0, x, y);
        backend_->injectTouchEnded(0, x, y);
        frames(1);
    }
    void press(engine::KeyCode key) {
        backend_->injectKeyPressed(key);
        backend_->injectKeyReleased(key);
        frames(1);
    }
    std::string stored() const { return test::readFile(SongList::hiScorePath(song_.path)); }

    test::TempDir dir_;
    Song song_;
};

TEST_F(ResultTimingTest, ShowsEarlyLateMeanAndSpreadAndAHistogram) {
    ResultScene* screen = show();
    ASSERT_TRUE(screen);
    ResultTiming* panel = timing(screen);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->summary());
    // Mean 63 / 9 = 7; squares around it sum to 24,988: a spread of √(24,988 / 9).
    EXPECT_EQ(panel->summary()->getString(), "Early 2   Late 1\nMean +7.0 ms   Spread 52.7 ms");
    // Bins of 28 ms: −80 in bin 4, −60 in 5, 0 … 12 in 7, 14 … 30 in 8, 117 in 11.
    std::vector<float> heights(HitErrorFigures::kBins, 0.f);
    heights[4] = heights[5] = heights[11] = 20.f;
    heights[7] = heights[8] = 60.f;
    EXPECT_EQ(panel->barHeights(), heights);
}

TEST_F(ResultTimingTest, ConfirmingSetsAndStoresTheSongOffsetOnce) {
    ResultScene* screen = show();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(timing(screen)->offersOffset());
    click(kButtonX, kButtonY);
    ASSERT_TRUE(dialog(screen));
    EXPECT_FALSE(screen->leaving);
    EXPECT_EQ(song_.settings.offset, -0.5f) << "nothing changes before the answer";
    press(engine::KeyCode::Left);  // "no" is highlighted first
    press(engine::KeyCode::Enter);
    EXPECT_FALSE(screen->leaving);
    EXPECT_FLOAT_EQ(song_.settings.offset, -0.488f);
    EXPECT_NE(stored().find("\"offset\":-0.488000"), std::string::npos) << stored();
    EXPECT_FALSE(timing(screen)->offersOffset());
    EXPECT_EQ(timing(screen)->note()->getString(), "This song's offset is now -0.488 s.");
    frames(30);
    // The button is gone: Tab asks no more, and a click there leaves like any other.
    press(engine::KeyCode::Tab);
    EXPECT_EQ(dialog(screen), nullptr);
    click(kButtonX, kButtonY);
    EXPECT_TRUE(screen->leaving);
    EXPECT_FLOAT_EQ(song_.settings.offset, -0.488f);
}

TEST_F(ResultTimingTest, AnsweringNoOrBackChangesNothingAndStaysOnTheScreen) {
    for (engine::KeyCode answer : {engine::KeyCode::Enter, engine::KeyCode::Back}) {
        restart();
        ResultScene* screen = show();
        ASSERT_TRUE(screen);
        for (engine::KeyCode opener : {engine::KeyCode::Tab, engine::controllerButton(6)}) {
            press(opener);
            ASSERT_TRUE(dialog(screen));
            press(answer);
            EXPECT_FALSE(screen->leaving);
            frames(30);
            EXPECT_EQ(dialog(screen), nullptr);
        }
        EXPECT_EQ(song_.settings.offset, -0.5f);
        EXPECT_EQ(stored(), "");
        EXPECT_TRUE(timing(screen)->offersOffset());
    }
}

TEST_F(ResultTimingTest, NoButtonAfterAutomaticPlayOrAReplayOrWithoutHits) {
    enum Reason { Automatic, Replay, NoHits };
    for (Reason reason : {Automatic, Replay, NoHits}) {
        SCOPED_TRACE(reason);
        restart();
        GameData* data = GameData::getInstance();
        data->autoPlayed = reason == Automatic;
        // The play watched offered the offset already.
        data->watchedReplay = reason == Replay;
        if (reason == NoHits) data->hitErrors.clear();
        ResultScene* screen = show();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(timing(screen));
        EXPECT_FALSE(timing(screen)->offersOffset());
        EXPECT_EQ(timing(screen)->note(), nullptr);
        press(engine::KeyCode::Tab);
        EXPECT_EQ(dialog(screen), nullptr);
        EXPECT_FALSE(screen->leaving);
    }
}

}  // namespace
