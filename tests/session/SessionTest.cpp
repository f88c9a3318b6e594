// One whole session of the game, run as a player would by the launcher with an input script:
// start screen, song select opened with Return three times (genre, song, first course), the
// course played with the drum keys, the result screen, back to song select, which shows the new
// best on the course row; the best is in the hi-score file too. Screenshots of every screen are
// compared with stored pictures (TAIKO_UPDATE_GOLDEN=1 writes them afresh; then look at them).

#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "support/Golden.h"
#include "support/ImageCompare.h"
#include "support/Json.h"
#include "support/ScopedEnvironment.h"
#include "support/TaikoTool.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace {

const std::string kChart = TAIKO_RESOURCES "/demo/hikari-no-matsuri/hikari-no-matsuri.tja";
// Input frames of the menus: the start screen hands over at about frame 100 and its fade ends
// at about 128; each list opens in well under 30 frames.
constexpr int kGenreFrame = 140;
constexpr int kSongFrame = 170;
constexpr int kCourseFrame = 200;
// The play's first update comes with the frame after the course was chosen, and its clock starts
// once the wipe has uncovered it, half a second in: the play is first visible on its 30th frame,
// where the tool's play is visible on its first. Play frame f is session frame f + 229.
constexpr int kPlayOffset = kCourseFrame + 29;

struct Shot {
    const char* name;
    int frame;  ///< screenshot after this many frames
};

// Drum hits where automatic play hits, in play frames: don keys F and J, katsu keys D and K,
// each pair taken in turn so that no key is pressed again while it is still held.
struct Hit {
    int frame;
    int side;
};

std::vector<Hit> automaticHits(std::string& totals) {
    const test::ToolRun run = test::runTaikoTool({"play", kChart, "--course", "easy", "--auto"});
    EXPECT_EQ(run.status, 0) << run.err;
    test::Json json = test::parseJson(run.out);
    std::vector<Hit> hits;
    int turn = 0;
    const cJSON* events = test::at(json.get(), "events");
    for (int i = 0; const cJSON* event = test::at(events, i); ++i) {
        const std::string type = test::text(test::at(event, "type"));
        if (type != "great" && type != "roll") continue;
        const int kind = int(test::number(test::at(event, "kind")));
        const bool katsu = kind == 2 || kind == 4;
        hits.push_back({int(test::number(test::at(event, "frame"))), (katsu ? 3 : 1) + turn++ % 2});
    }
    totals = run.out;
    return hits;
}

// The hits as the launcher's input script, `offset` frames later, and as a `taiko-tool play` script.
std::string keyLines(const std::vector<Hit>& hits, int offset) {
    const char* keys[] = {"", "F", "J", "D", "K"};
    std::string lines;
    for (const Hit& hit : hits) lines += std::to_string(hit.frame + offset) + " key " + keys[hit.side] + "\n";
    return lines;
}

// The same hits for taiko-tool: a key of the launcher's script happens as its frame begins, the
// frame that steps the play's frame F, which begins (F − 1)/60 s into the play.
std::string sideLines(const std::vector<Hit>& hits) {
    std::string lines;
    char instant[32];
    for (const Hit& hit : hits) {
        std::snprintf(instant, sizeof instant, "@%.9f ", (hit.frame - 1) * 1000.0 / 60.0);
        lines += instant + std::to_string(hit.side) + "\n";
    }
    return lines;
}

class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override { startHome(false); }

    // A home of its own; songs by file name, so that the first song does not depend on the file
    // system's order.
    void startHome(bool menuKeep) {
        ASSERT_FALSE(home_.path().empty());
        env_.set("XDG_DATA_HOME", home_.file("data"));
        env_.set("XDG_CONFIG_HOME", home_.file("config"));
        // English texts, as the stored pictures show them, whatever the desktop's language.
        env_.set("LC_ALL", "C.UTF-8");
        home_.write("config/taiko/settings.json", std::string("{\"tk_song_order\": 1, \"tk_menu_keep\": ") +
                                                      (menuKeep ? "true" : "false") + "}\n");
    }

    void expectGolden(engine::HeadlessBackend& backend, const std::string& name) {
        const std::string shot = home_.file(name + ".png");
        engine::Image actual;
        ASSERT_TRUE(test::loadImage(backend, shot, actual)) << "no screenshot " << shot;
        // Kept beyond the test's own folder for a look.
        test::expectGolden(
            backend, actual, "session_" + name,
            (std::filesystem::temp_directory_path() / ("taiko-session-" + name + ".png")).string());
    }

    test::TempDir home_;
    test::ScopedEnvironment env_;
};

class MenuKeepSession : public SessionTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override { startHome(GetParam()); }
};

// With tk_menu_keep song select stays under the play and comes back as it was left, course list
// open; without, a new one opens on the same song's course list.
TEST_P(MenuKeepSession, StartSelectPlayResultAndBackWithTheNewBest) {
    const bool kept = GetParam();
    std::string autoTotals;
    const std::vector<Hit> hits = automaticHits(autoTotals);
    ASSERT_GT(hits.size(), 60u);
    const int playFrames = int(test::number(test::at(test::parseJson(autoTotals).get(), "frames")));
    ASSERT_GT(playFrames, 0);

    std::string script = std::to_string(kGenreFrame) + " key Return\n" + std::to_string(kSongFrame) +
                         " key Return\n" + std::to_string(kCourseFrame) + " key Return\n";
    script += keyLines(hits, kPlayOffset);
    // The result screen comes through a 1 s wipe after the play; its gauge fills in 1.3 s.
    const int resultFrame = kPlayOffset + playFrames + 60 + 90;
    const int leaveFrame = resultFrame + 20;
    // Back through the 1 s blind.
    script += std::to_string(leaveFrame) + " key Return\n";
    // Kept or made anew, song select is back on the course list of the song just played.
    const int againCourses = leaveFrame + 80;
    const std::string scriptFile = home_.write("session.txt", script);

    const std::vector<Shot> shots = {
        {"start", 40},           {"genres", 135},
        {"courses", 195},        {"play", kPlayOffset + 900},
        {"result", resultFrame}, {"courses_best", againCourses},
    };
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(againCourses), "--input",
                                     scriptFile};
    for (const Shot& shot : shots)
        args.insert(args.end(),
                    {"--screenshot-at", std::to_string(shot.frame) + ":" + home_.file(shot.name) + ".png"});
    const test::ToolRun run = test::runProgram(test::taikoPath(), args);
    ASSERT_EQ(run.status, 0) << run.err;

    // The same hits given to the rules straight away make the best that the session stored.
    const std::string toolScriptFile = home_.write("hits.txt", sideLines(hits));
    const test::ToolRun expected =
        test::runTaikoTool({"play", kChart, "--course", "easy", "--script", toolScriptFile});
    ASSERT_EQ(expected.status, 0) << expected.err;
    test::Json totals = test::parseJson(expected.out);
    EXPECT_EQ(test::number(test::at(totals.get(), "badCount")), 0);

    const std::string hiScorePath = home_.file("data/taiko/TJA/hikari-no-matsuri/hikari-no-matsuri.tjhiscr");
    test::Json hiScore = test::parseJson(test::readFile(hiScorePath));
    ASSERT_TRUE(hiScore) << hiScorePath;
    const cJSON* easy = test::at(test::at(hiScore.get(), "hiscore"), 0);
    EXPECT_EQ(test::number(test::at(easy, "course")), 0);
    EXPECT_EQ(test::number(test::at(easy, "score")), test::number(test::at(totals.get(), "score")));
    EXPECT_GT(test::number(test::at(easy, "score")), 0);
    EXPECT_EQ(test::number(test::at(easy, "rate")), 100);
    EXPECT_EQ(test::number(test::at(easy, "crown")), test::number(test::at(totals.get(), "crown")));

    std::unique_ptr<engine::HeadlessEngine> decoder = engine::createHeadlessEngine({16.f, 16.f});
    ASSERT_TRUE(decoder);
    // The course list before and after the play differs by the crown and the best on the Easy row
    // (the pictures' tolerance alone would let a missing best through).
    engine::Image before, after;
    ASSERT_TRUE(test::loadImage(decoder->backend(), home_.file("courses.png"), before));
    ASSERT_TRUE(test::loadImage(decoder->backend(), home_.file("courses_best.png"), after));
    const render_test::ImageDifference change = render_test::compareImages(before, after, 8);
    EXPECT_GT(change.differingPixels, 1000);
    for (const Shot& shot : shots) expectGolden(decoder->backend(), shot.name);
}

// A chart played straight from the command line takes the frames of `taiko-tool play` in its
// script and ends on the result screen too, which Return leaves for a new song select at its genre
// list.
TEST_F(SessionTest, PlayFromTheCommandLineEndsOnTheResultScreen) {
    std::string autoTotals;
    const std::vector<Hit> hits = automaticHits(autoTotals);
    const int playFrames = int(test::number(test::at(test::parseJson(autoTotals).get(), "frames")));
    ASSERT_GT(playFrames, 0);
    const int leaveFrame = playFrames + 60 + 90 + 20;
    const int genresFrame = leaveFrame + 80;
    const std::string script = keyLines(hits, 0) + std::to_string(leaveFrame) + " key Return\n";
    const std::string scriptFile = home_.write("session.txt", script);
    // A copy outside the chart folder: its best is written beside it.
    const std::string chart = home_.file("song/hikari-no-matsuri.tja");
    std::filesystem::create_directories(home_.file("song"));
    std::filesystem::copy(std::filesystem::path(kChart).parent_path(), home_.file("song"));
    const test::ToolRun run = test::runProgram(
        test::taikoPath(),
        {"--play", chart, "--course", "0", "--headless", "--frames", std::to_string(genresFrame), "--input",
         scriptFile, "--screenshot-at", std::to_string(genresFrame) + ":" + home_.file("genres.png")});
    ASSERT_EQ(run.status, 0) << run.err;

    const test::ToolRun expected = test::runTaikoTool(
        {"play", kChart, "--course", "easy", "--script", home_.write("hits.txt", sideLines(hits))});
    ASSERT_EQ(expected.status, 0) << expected.err;
    test::Json totals = test::parseJson(expected.out);
    test::Json hiScore = test::parseJson(test::readFile(home_.file("song/hikari-no-matsuri.tjhiscr")));
    const cJSON* easy = test::at(test::at(hiScore.get(), "hiscore"), 0);
    EXPECT_EQ(test::number(test::at(easy, "score")), test::number(test::at(totals.get(), "score")));
    EXPECT_EQ(test::number(test::at(easy, "rate")), 100);

    std::unique_ptr<engine::HeadlessEngine> decoder = engine::createHeadlessEngine({16.f, 16.f});
    ASSERT_TRUE(decoder);
    expectGolden(decoder->backend(), "genres");
}

INSTANTIATE_TEST_SUITE_P(MenuKeep, MenuKeepSession, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Kept" : "Replaced";
                         });

}  // namespace
