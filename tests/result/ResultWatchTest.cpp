// The result screen's "Watch" button: shown while the last play has a replay, it plays the replay
// in the screen's place (by click, W or pad up), or says the chart has changed since.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ResultFixture.h"
#include "engine/Director.h"
#include "play/GameScene.h"
#include "play/ReplayRecorder.h"
#include "result/ResultScene.h"
#include "support/TempDir.h"

namespace {

using result_test::ResultFixture;

// These tests drive the result screen through a headless backend and check what follows from
// asking to watch the last replay. SetUp writes a chart, builds a replay from it and leaves that
// in the shared GameData, where the screen finds it. A test may then alter the chart or drop the
// replay before show() pushes the scene. Input is injected into the backend and takes effect as
// frames run, after which playing() tells whether the play screen has taken over.
class ResultWatchTest : public ResultFixture {
  protected:
    void SetUp() override {
        ResultFixture::SetUp();
        dir_.write("song.ogg", "");
        chart_ =
            dir_.write("song.tja", "TITLE:Song\nBPM:120\nWAVE:song.ogg\nCOURSE:Oni\n#START\n1111,\n#END\n");
        // The chart file has to be written first: the header is made from its path, and a later
        // edit of that file makes the screen refuse the replay.
        Replay replay = replayHeader(chart_, "Song", CourseKind::Oni, ReplaySettings{});
        replay.inputs = {{DrumSide::DonLeft, 2000.0, 0, false, 200}};
        GameData::getInstance()->lastReplay = std::make_shared<const Replay>(replay);
    }
    // The scene's first child is the screen itself. The result is null if it is of another type,
    // so callers assert it before use.
    ResultScene* show() {
        engine::RefPtr<engine::Scene> scene = ResultScene::createScene();
        director().pushScene(scene.get());
        frames(3);
        return dynamic_cast<ResultScene*>(scene->getChildren().front().get());
    }
    // Null covers three cases: no running scene, an empty one, or one whose first child is not the
    // play screen.
    const GameScene* playing() {
        engine::Scene* running = director().getRunningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<const GameScene*>(running->getChildren().front().get());
    }

    test::TempDir dir_;
    std::string chart_;
};

TEST_F(ResultWatchTest, WatchPlaysTheLastPlayInTheResultsPlace) {
    const std::pair<const char*, std::function<void(engine::HeadlessBackend&)>> inputs[] = {
        // The button's middle: 95 units from the right edge, 50 below the top.
        {"click",
         [](engine::HeadlessBackend& b) {
             b.injectTouchBegan(0, 1280.f - 95.f, 50.f);
             b.injectTouchEnded(0, 1280.f - 95.f, 50.f);
         }},
        {"W", [](engine::HeadlessBackend& b) { b.injectKeyPressed(engine::KeyCode::W); }},
        {"pad up", [](engine::HeadlessBackend& b) { b.injectKeyPressed(engine::KeyCode::ControllerUp); }},
    };
    for (const auto& [name, input] : inputs) {
        SCOPED_TRACE(name);
        // Starts afresh, since the previous input left the play screen running.
        restart();
        ResultScene* layer = show();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->getChildByTag(ResultScene::kWatchTag), nullptr);
        input(*backend_);
        frames(1);
        EXPECT_TRUE(layer->leaving);
        // The screen is marked as leaving after one frame, but the change of scene takes longer.
        frames(70);
        const GameScene* game = playing();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->watched(), nullptr);
        EXPECT_EQ(game->watched()->inputs, GameData::getInstance()->lastReplay->inputs);
        // Watching a replay does not record another.
        EXPECT_EQ(game->recorder(), nullptr);
        // A stack of one shows that the play screen replaced the result instead of being pushed
        // over it.
        EXPECT_EQ(director().getSceneStackSize(), 1u);
    }
}

TEST_F(ResultWatchTest, AChangedChartIsSaidAndNothingPlays) {
    // The added line stands after #END, outside the course, and still counts as a change to the
    // chart.
    test::writeFile(chart_, test::readFile(chart_) + "2,\n");
    ResultScene* layer = show();
    ASSERT_NE(layer, nullptr);
    backend_->injectKeyPressed(engine::KeyCode::W);
    frames(2);
    EXPECT_FALSE(layer->leaving);
    EXPECT_NE(layer->getChildByTag(ResultScene::kWatchDialogTag), nullptr);
    EXPECT_EQ(playing(), nullptr);
}

TEST_F(ResultWatchTest, WithoutAReplayThereIsNoButton) {
    GameData::getInstance()->lastReplay.reset();
    ResultScene* layer = show();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChildByTag(ResultScene::kWatchTag), nullptr);
    // The key must do nothing as well, not just the button be absent.
    backend_->injectKeyPressed(engine::KeyCode::W);
    frames(2);
    EXPECT_FALSE(layer->leaving);
}

}  // namespace
