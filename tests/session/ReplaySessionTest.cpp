// Watching the best from the course panel: its row shows once a replay of the course is kept,
// Return on it plays the replay back, and the result is the one `taiko --replay` shows, with
// nothing kept again and no new best.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "support/ImageCompare.h"
#include "support/Json.h"
#include "support/ScopedEnvironment.h"
#include "support/TaikoTool.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace {

namespace fs = std::filesystem;

// Menu frames as the whole session's: the start screen hands over at about frame 100.
constexpr int kGenreFrame = 140;
constexpr int kSongFrame = 170;
// Down from the first course row past the other four and the practice row onto the watch row,
// then Return.
constexpr int kFirstDown = 200;
constexpr int kWatchFrame = 222;
// The result comes through a 1 s wipe after the play; its gauge fills in 1.3 s.
constexpr int kResultSettles = 60 + 90 + 30;

class ReplaySessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        env_.set("XDG_DATA_HOME", home_.file("data"));
        env_.set("XDG_CONFIG_HOME", home_.file("config"));
        env_.set("LC_ALL", "C.UTF-8");
        home_.write("config/taiko/settings.json", "{\"tk_song_order\": 1, \"tk_menu_keep\": false}\n");
        // A chart folder of one song, as a player's is.
        const fs::path demo = fs::path(TAIKO_RESOURCES) / "demo";
        fs::create_directories(home_.file("data/taiko/TJA/demo/hikari"));
        fs::copy_file(demo / "genre.ini", home_.file("data/taiko/TJA/demo/genre.ini"));
        for (const char* name : {"hikari-no-matsuri.tja", "hikari-no-matsuri.ogg"})
            fs::copy_file(demo / "hikari-no-matsuri" / name,
                          home_.file(std::string("data/taiko/TJA/demo/hikari/") + name));
    }

    std::vector<fs::path> replays() const {
        std::vector<fs::path> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(home_.file("data/taiko/replays"), error))
            files.push_back(entry.path());
        return files;
    }

    test::TempDir home_;
    test::ScopedEnvironment env_;
    std::string chart_ = home_.file("data/taiko/TJA/demo/hikari/hikari-no-matsuri.tja");
};

TEST_F(ReplaySessionTest, TheBestIsWatchedFromTheCoursePanel) {
    // A sloppy play of the easy course, kept as the game keeps its plays.
    std::string script;
    for (int i = 0; i < 300; ++i)
        script += "@" + std::to_string(1800 + 173 * i) + " " + (i % 5 ? "1" : "3") + "\n";
    const std::string kept = home_.file("data/taiko/replays/replay-00000001.json");
    fs::create_directories(fs::path(kept).parent_path());
    const test::ToolRun played = test::runTaikoTool({"play", chart_, "--course", "easy", "--script",
                                                     home_.write("hits.txt", script), "--save-replay", kept});
    ASSERT_EQ(played.status, 0) << played.err;
    const int frames = static_cast<int>(test::number(test::at(test::parseJson(played.out).get(), "frames")));

    std::string input =
        std::to_string(kGenreFrame) + " key Return\n" + std::to_string(kSongFrame) + " key Return\n";
    for (int i = 0; i < 6; ++i) input += std::to_string(kFirstDown + 3 * i) + " key Down\n";
    input += std::to_string(kWatchFrame) + " key Return\n";
    const int result = kWatchFrame + 29 + frames + kResultSettles;
    const test::ToolRun session =
        test::runProgram(test::taikoPath(), {"--headless", "--frames", std::to_string(result), "--input",
                                             home_.write("in.txt", input), "--screenshot-at",
                                             std::to_string(kWatchFrame - 2) + ":" + home_.file("panel.png"),
                                             "--screenshot", home_.file("watched.png")});
    ASSERT_EQ(session.status, 0) << session.err;
    const test::ToolRun direct =
        test::runProgram(test::taikoPath(),
                         {"--replay", kept, "--headless", "--frames", std::to_string(frames + kResultSettles),
                          "--screenshot", home_.file("direct.png")});
    ASSERT_EQ(direct.status, 0) << direct.err;

    std::unique_ptr<engine::HeadlessEngine> decoder = engine::createHeadlessEngine({16.f, 16.f});
    ASSERT_TRUE(decoder);
    engine::Image watched, straight;
    ASSERT_TRUE(test::loadImage(decoder->backend(), home_.file("watched.png"), watched));
    ASSERT_TRUE(test::loadImage(decoder->backend(), home_.file("direct.png"), straight));
    // Kept beyond the test's own folder for a look.
    const fs::path look = fs::temp_directory_path() / "taiko-session-watched.png";
    fs::copy_file(home_.file("watched.png"), look, fs::copy_options::overwrite_existing);
    const render_test::ImageDifference difference = render_test::compareImages(watched, straight, 8);
    EXPECT_TRUE(difference.sameSize);
    EXPECT_LT(difference.differingPixels, 100) << "see " << look;

    EXPECT_EQ(replays(), std::vector<fs::path>{kept});
    EXPECT_FALSE(fs::exists(home_.file("data/taiko/TJA/demo/hikari/hikari-no-matsuri.tjhiscr")));
}

}  // namespace
