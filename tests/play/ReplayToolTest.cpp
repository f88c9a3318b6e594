// taiko-tool play --save-replay and --replay: the settings travel with the replay, and a chart
// changed since, or a broken file, is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Json.h"
#include "support/TaikoTool.h"
#include "support/TempDir.h"

namespace {

using test::at;
using test::number;

// Runs taiko-tool to record a scripted play, then runs it again on the saved replay and compares
// the printed JSON, or the exit status and error text where a refusal is expected. The fixture
// writes the chart and the hit script into its own temporary directory, and record() leaves
// replay.json there, so it has to succeed before a test can watch that file. GoogleTest builds a
// new fixture for each test, so no replay is carried from one to the next.
class ReplayToolTest : public ::testing::Test {
  protected:
    // Must stay the first member: the chart and script initialisers below write through it, and
    // members are initialised in the order they are declared.
    test::TempDir dir_;
    // Dons and katsus at 120 BPM and a big don, with a roll.
    std::string chart_ = dir_.write("song/song.tja",
                                    "TITLE:Song\nBPM:120\nCOURSE:Oni\nLEVEL:5\n#START\n1122,\n1212,\n3050,\n"
                                    "0008,\n#END\n");
    // One hit to a line, as @time and a key from 1 to 4.
    std::string script_ =
        dir_.write("hits.txt",
                   "@2030 1\n@2300 3\n@2490 1\n@2800 4\n@3010 1\n@3250 4\n@3510 1\n@3790 3\n"
                   "@4000 1\n@4005 2\n@5000 1\n@5100 2\n@5200 1\n@5300 3\n");

    // Extra arguments go after the fixed ones. The status is left to the caller to check, and a
    // second call in the same test writes to the same replay.json.
    test::ToolRun record(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"play",     chart_,  "--course",      "oni",
                                         "--script", script_, "--save-replay", dir_.file("replay.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::runTaikoTool(args);
    }
};

TEST_F(ReplayToolTest, TheRecordedSettingsArePlayedWhateverIsSetNow) {
    const test::ToolRun played =
        record({"--set", "tk_judge0=20", "--set", "tk_turn=1", "--set", "tk_shuffle=2", "--seed", "9"});
    ASSERT_EQ(played.status, 0) << played.err;
    // The first round sets nothing and the second contradicts the recording: window 100 against
    // 20, turn 0 against 1, seed 4 against 9. The second also passes --save, without which the
    // check for a missing score file at the end would prove little.
    for (const std::vector<std::string>& now :
         {std::vector<std::string>{},
          {"--set", "tk_judge0=100", "--set", "tk_turn=0", "--seed", "4", "--save"}}) {
        std::vector<std::string> args = {"play", "--replay", dir_.file("replay.json")};
        args.insert(args.end(), now.begin(), now.end());
        const test::ToolRun watched = test::runTaikoTool(args);
        ASSERT_EQ(watched.status, 0) << watched.err;
        const test::Json a = test::parseJson(played.out), b = test::parseJson(watched.out);
        for (const char* key : {"greatCount", "goodCount", "badCount", "score", "rollCount", "maxCombo"})
            EXPECT_EQ(number(at(b.get(), key)), number(at(a.get(), key))) << key;
        // Checked first, since an event list missing from both outputs could otherwise compare as
        // equal.
        ASSERT_TRUE(at(a.get(), "events"));
        // Compares the lists as text, so two plays with the same totals but different events still
        // fail.
        EXPECT_EQ(test::printed(at(b.get(), "events")), test::printed(at(a.get(), "events")));
    }
    // Watched, a play is never a best.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("song/song.tjhiscr")));
}

TEST_F(ReplayToolTest, AChartChangedSinceIsRefused) {
    // The recording has to come before the chart is edited, or the replay would be made from the
    // edited chart and match it.
    ASSERT_EQ(record().status, 0);
    // One byte more, the notes the same.
    test::writeFile(chart_, test::readFile(chart_) + "\n");
    const test::ToolRun watched = test::runTaikoTool({"play", "--replay", dir_.file("replay.json")});
    EXPECT_EQ(watched.status, 1);
    // Nothing on standard output means the refusal comes before any result is printed.
    EXPECT_EQ(watched.out, "");
    EXPECT_NE(watched.err.find("song.tja: the chart has changed since the replay was recorded"),
              std::string::npos)
        << watched.err;
}

TEST_F(ReplayToolTest, BrokenOrUnfitReplaysAreRefused) {
    const std::string broken = dir_.write("broken.json", "{\"version\":1,\"chart\":");
    const test::ToolRun watched = test::runTaikoTool({"play", "--replay", broken});
    EXPECT_EQ(watched.status, 1);
    EXPECT_NE(watched.err.find("broken.json: not a replay"), std::string::npos) << watched.err;

    ASSERT_EQ(record().status, 0);
    // The replay was recorded just above from the unchanged chart, which leaves --auto as the
    // reason for the refusal.
    const test::ToolRun automatic =
        test::runTaikoTool({"play", "--replay", dir_.file("replay.json"), "--auto"});
    EXPECT_NE(automatic.status, 0);
    EXPECT_NE(automatic.err.find("no --auto, --script or practice options"), std::string::npos)
        << automatic.err;
    // Automatic play is not recorded.
    const test::ToolRun unrecorded = test::runTaikoTool(
        {"play", chart_, "--course", "oni", "--auto", "--save-replay", dir_.file("auto.json")});
    // Asking to save an automatic play fails the run; the option is not quietly ignored.
    EXPECT_EQ(unrecorded.status, 1);
    EXPECT_NE(unrecorded.err.find("not recorded"), std::string::npos) << unrecorded.err;
}

TEST_F(ReplayToolTest, ADanCourseReplaysEachSongsHitsInItsSong) {
    const std::string dan = dir_.write("dan/dan.tja",
                                       "TITLE:Dan\nBPM:120\nCOURSE:Dan\nLEVEL:10\nEXAM1:jp,3,3,m\n#START\n"
                                       "#NEXTSONG One,,,one.ogg,1000,100\n1122,1212,\n"
                                       "#NEXTSONG Two,,,two.ogg,2000,0\n2121,3040,\n#END\n");
    // Hits all along, the card between the songs included.
    std::string hits;
    // Times go up by 97, which is 1 modulo 4, so the keys cycle through 1, 2, 3, 4: "@1500 1",
    // "@1597 2" and so on, 253 hits up to 25944.
    for (int t = 1500; t < 26000; t += 97)
        hits += "@" + std::to_string(t) + " " + std::to_string(1 + t % 4) + "\n";
    const test::ToolRun played =
        test::runTaikoTool({"play", dan, "--course", "dan", "--script", dir_.write("dan.txt", hits),
                            "--save-replay", dir_.file("dan.json")});
    ASSERT_EQ(played.status, 0) << played.err;
    const test::Json a = test::parseJson(played.out);
    const cJSON* songs = at(a.get(), "songs");
    ASSERT_EQ(cJSON_GetArraySize(songs), 2);
    // Each song needs at least one great or good, or the comparisons below could pass on songs in
    // which no hit counted.
    for (int song = 0; song < 2; ++song)
        EXPECT_GT(number(at(at(songs, song), "greatCount")) + number(at(at(songs, song), "goodCount")), 0)
            << song;

    // Frames last about 16.7 ms at 60 and 22.2 ms at 45, so the hits fall at other places within
    // the frames, yet the results must be the same.
    for (const char* fps : {"60", "45"}) {
        const test::ToolRun watched =
            test::runTaikoTool({"play", "--replay", dir_.file("dan.json"), "--fps", fps});
        ASSERT_EQ(watched.status, 0) << watched.err;
        const test::Json b = test::parseJson(watched.out);
        for (const char* key : {"greatCount", "goodCount", "badCount", "score", "maxCombo", "outcome"}) {
            ASSERT_TRUE(at(a.get(), key)) << key;
            EXPECT_EQ(test::printed(at(b.get(), key)), test::printed(at(a.get(), key)))
                << key << " at " << fps;
        }
        ASSERT_TRUE(songs);
        // The songs are compared one by one as text, so a hit that slipped into the other song
        // shows up even where the totals agree.
        EXPECT_EQ(test::printed(at(b.get(), "songs")), test::printed(songs)) << fps;
    }
}

}  // namespace
