// A player's play is kept in the replays folder once it reached its result; `taiko --replay`
// plays it back to the same totals without keeping it again, and refuses a chart changed since.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameData.h"
#include "app/Platform.h"
#include "chart/TjaReader.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "host/DesktopPlatform.h"
#include "host/GameLauncher.h"
#include "host/LaunchOptions.h"
#include "host/PlayLaunch.h"
#include "host/Surface.h"
#include "play/GameScene.h"
#include "play/ReplayFile.h"
#include "result/ResultScene.h"
#include "settings/Config.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "theme/ThemeReader.h"

namespace {

namespace fs = std::filesystem;

// The defaulted comparison covers all seven fields, so a field added here is compared too,
// provided lastTotals fills it.
struct Totals {
    int32_t great = 0, good = 0, bad = 0, score = 0, rolls = 0, maxCombo = 0, crown = 0;
    bool operator==(const Totals&) const = default;
};

// The values are matched to the fields by position, so this list must keep the order of Totals.
Totals lastTotals() {
    const GameData& d = *GameData::getInstance();
    return {d.greatCount, d.goodCount, d.badCount, d.score, d.rollCount, d.maxCombo, d.crown};
}

// Plays a copy of the demo song inside the temporary folder, so that the replays, the best scores
// and the edited chart all stay there.
class ReplayLaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::KeyValueStore::getInstance().setFilePath(folder_.file("settings.json"));
        env_.set("XDG_DATA_HOME", folder_.file("data"));
        env_.set("XDG_CONFIG_HOME", folder_.file("config"));
        engine::Director::getInstance().reset();
        const fs::path demo = fs::path(TAIKO_RESOURCE_DIR) / "demo/kaze-no-michi";
        fs::create_directories(folder_.file("song"));
        // Chart and music are copied together, since the best scores are written beside the chart
        // and the test later changes the chart itself.
        for (const char* name : {"kaze-no-michi.tja", "kaze-no-michi.ogg"})
            fs::copy_file(demo / name, folder_.file(std::string("song/") + name));
        host::installDesktopPlatform();
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        // The backend was a local object of runToResult, so the director, which lives on, must not
        // keep it for the next test.
        engine::Director::getInstance().setBackend(nullptr);
        TjaReader::destroyInstance();
        GameData::destroyInstance();
        Config::destroyInstance();
        ThemeReader::destroyInstance();
    }

    // Runs `play`'s scene to its result, the drum hit now and then when `drum`.
    void runToResult(host::PlayLaunch& play, bool drum) {
        host::LaunchOptions options;
        options.headless = true;
        host::Surface surface(options, "replay");
        ASSERT_NE(surface.headless(), nullptr);
        std::unique_ptr<host::AppEvents> events;
        AppDelegate app([&]() -> engine::Backend* { return events.get(); });
        events = std::make_unique<host::AppEvents>(*surface.backend(), app);
        app.setFirstScene([&] { return play.createScene(false); });
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        engine::Director& director = engine::Director::getInstance();
        director.setDrawingEnabled(false);
        bool result = false;
        // Counting from 1 puts the first hit on frame 13. Frames 13 and 26 hit DonRight, frame 39
        // hits KatsuLeft, and so on.
        for (int frame = 1; frame < 20000 && !result; ++frame) {
            // The game is looked up anew on each frame: it is null while another screen or a
            // transition is running, and no hit is sent then.
            engine::Scene* scene = director.getRunningScene();
            auto* game = scene && !scene->getChildren().empty()
                             ? dynamic_cast<GameScene*>(scene->getChildren().front().get())
                             : nullptr;
            // Hits at a pace of their own: early, late, missed and extra ones alike.
            if (game && drum && frame % 13 == 0)
                game->onTaikoTouch(frame % 39 == 0 ? DrumSide::KatsuLeft : DrumSide::DonRight);
            surface.runFrames(1);
            // Running the frame may have replaced the scene, so the pointer from before it is not
            // used again.
            scene = director.getRunningScene();
            result = scene && !scene->getChildren().empty() &&
                     dynamic_cast<ResultScene*>(scene->getChildren().front().get());
        }
        ASSERT_TRUE(result);
        // The game's end takes GameData with it.
        totals_ = lastTotals();
        newRecord_ = GameData::getInstance()->newRecord;
        lastReplay_ = GameData::getInstance()->lastReplay;
        Platform::nativeEnd();
        director.reset();
    }

    // With the error code, a replays folder that does not exist yet gives an empty list instead of
    // an exception.
    std::vector<fs::path> replayFiles() const {
        std::vector<fs::path> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder_.file("data/taiko/replays"), error))
            files.push_back(entry.path());
        return files;
    }

    Totals totals_;
    bool newRecord_ = false;
    // Shares ownership of the replay, so it stays readable after runToResult has ended the game
    // and GameData with it.
    std::shared_ptr<const Replay> lastReplay_;
    test::TempDir folder_;
    test::ScopedEnvironment env_;
    // Built from folder_, so it must stay declared after it. The path is set before SetUp copies
    // the file there.
    std::string chart_ = folder_.file("song/kaze-no-michi.tja");
};

TEST_F(ReplayLaunchTest, APlayIsKeptAfterItsResultAndWatchedToTheSameTotals) {
    host::PlayLaunch play;
    ASSERT_EQ(play.load(chart_, 1), "");
    runToResult(play, true);
    const Totals played = totals_;
    // Both misses and hits are required, as otherwise equal totals in the second run would prove
    // little.
    EXPECT_GT(played.bad, 0);
    EXPECT_GT(played.great + played.good, 0);
    const std::vector<fs::path> files = replayFiles();
    ASSERT_EQ(files.size(), 1u);
    ASSERT_TRUE(lastReplay_);
    // Copied because watching the replay below overwrites lastReplay_.
    const Replay kept = *lastReplay_;
    Replay read;
    std::string error;
    ASSERT_TRUE(ReplayFile::read(files[0].string(), read, error)) << error;
    EXPECT_EQ(read.inputs, kept.inputs);
    EXPECT_EQ(read.totals.score, played.score);
    EXPECT_EQ(read.course, 1);
    EXPECT_EQ(read.chartPath, chart_);
    const std::string hiScores = folder_.file("song/kaze-no-michi.tjhiscr");
    // The whole content is kept, to show later that watching leaves the best scores unchanged byte
    // for byte.
    const std::string best = test::readFile(hiScores);
    EXPECT_FALSE(best.empty());

    // Watched: the same totals, nothing kept again, no new best.
    host::PlayLaunch watch;
    // Neither chart nor course is given: both come from the replay file.
    ASSERT_EQ(watch.loadReplay(files[0].string()), "");
    // No drum is hit this time, so equal totals can only come from the recorded inputs.
    runToResult(watch, false);
    EXPECT_EQ(totals_, played);
    EXPECT_FALSE(newRecord_);
    EXPECT_EQ(lastReplay_->inputs, kept.inputs);
    EXPECT_EQ(replayFiles(), files);
    EXPECT_EQ(test::readFile(hiScores), best);

    // An added newline changes no note, yet the replay must be refused: any change of the file's
    // content counts. This has to come after the watched run, which needs the chart as recorded.
    test::writeFile(chart_, test::readFile(chart_) + "\n");
    host::PlayLaunch changed;
    EXPECT_EQ(changed.loadReplay(files[0].string()),
              chart_ + ": the chart has changed since the replay was recorded");
    // This message names the replay file, while the one before names the chart.
    EXPECT_EQ(changed.loadReplay(folder_.write("broken.json", "{")),
              folder_.file("broken.json") + ": not a replay (no JSON object)");
}

}  // namespace
