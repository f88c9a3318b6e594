// taiko-tool play: totals and log of a headless play, drum scripts, and the hi-score file.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/Json.h"
#include "support/TaikoTool.h"
#include "support/TempDir.h"

namespace {

using test::at;
using test::number;
using test::text;

class PlayToolTest : public ::testing::Test {
  protected:
    test::TempDir dir_;
    // A don at 0 ms, a katsu at 1 s and a big don at 3 s.
    std::string chart_ =
        dir_.write("song/song.tja", "TITLE:Song\nBPM:120\nCOURSE:Oni\nLEVEL:5\n#START\n1020,\n0030,\n#END\n");
};

TEST_F(PlayToolTest, AScriptOfTheAutomaticHitsReplaysThePlay) {
    const test::ToolRun autoRun = test::runTaikoTool({"play", chart_, "--course", "oni", "--auto"});
    ASSERT_EQ(autoRun.status, 0) << autoRun.err;
    const test::Json automatic = test::parseJson(autoRun.out);
    const cJSON* events = at(automatic.get(), "events");
    ASSERT_EQ(cJSON_GetArraySize(events), 3);
    EXPECT_EQ(number(at(automatic.get(), "crown")), 4);
    EXPECT_EQ(number(at(automatic.get(), "score")), 300 + 300 + 600);

    // A hit from the script comes before its frame's update, so frame F + 1 sees the clock at
    // which automatic play hit in frame F.
    std::string script = "\n";
    const int sides[] = {1, 3, 1};
    for (int i = 0; i < 3; ++i) {
        const int frame = static_cast<int>(number(at(at(events, i), "frame")));
        script += std::to_string(frame + 1) + " " + std::to_string(sides[i]) + "\n";
        if (i == 2) script += std::to_string(frame + 1) + " 2\n";  // both sides of the big don
    }
    const test::ToolRun scripted =
        test::runTaikoTool({"play", chart_, "--course", "3", "--script", dir_.write("hits.txt", script)});
    ASSERT_EQ(scripted.status, 0) << scripted.err;
    const test::Json played = test::parseJson(scripted.out);
    const cJSON* replay = at(played.get(), "events");
    ASSERT_EQ(cJSON_GetArraySize(replay), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text(at(at(replay, i), "type")), "great");
        EXPECT_EQ(number(at(at(replay, i), "index")), number(at(at(events, i), "index")));
        EXPECT_EQ(number(at(at(replay, i), "kind")), number(at(at(events, i), "kind")));
        EXPECT_DOUBLE_EQ(number(at(at(replay, i), "clock")), number(at(at(events, i), "clock")));
    }
    EXPECT_EQ(number(at(played.get(), "score")), 1200);
    EXPECT_TRUE(at(played.get(), "newRecord")->type == cJSON_True);
    // Not saved without --save.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("song/song.tjhiscr")));
}

TEST_F(PlayToolTest, AnUnplayedCourseMissesEverythingAndSaveWritesTheFirstResult) {
    const test::ToolRun run = test::runTaikoTool({"play", chart_, "--course", "oni", "--save"});
    ASSERT_EQ(run.status, 0) << run.err;
    const test::Json result = test::parseJson(run.out);
    EXPECT_EQ(number(at(result.get(), "badCount")), 3);
    EXPECT_EQ(number(at(result.get(), "crown")), 1);
    const cJSON* events = at(result.get(), "events");
    ASSERT_EQ(cJSON_GetArraySize(events), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(text(at(at(events, i), "type")), "miss");
    // A crown better than none is worth saving even without points.
    EXPECT_TRUE(std::filesystem::exists(dir_.file("song/song.tjhiscr")));
}

TEST_F(PlayToolTest, AThemeWithoutItsPicturesAndSoundsPlaysTheSame) {
    // The built-in theme's definition files alone: every picture and sound they name is missing.
    const std::filesystem::path from = std::filesystem::path(TAIKO_RESOURCE_DIR) / "theme/default";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
        if (entry.path().extension() != ".csv") continue;
        const std::filesystem::path to =
            dir_.file("bare/theme/default") / std::filesystem::relative(entry.path(), from);
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(entry.path(), to);
    }
    const std::string demo = std::string(TAIKO_RESOURCE_DIR) + "/demo/seven-steps/seven-steps.tja";
    const test::ToolRun full = test::runTaikoTool({"play", demo, "--course", "oni", "--auto"});
    const test::ToolRun bare =
        test::runTaikoTool({"play", demo, "--course", "oni", "--auto", "--theme", dir_.file("bare")});
    ASSERT_EQ(full.status, 0) << full.err;
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(number(at(test::parseJson(bare.out).get(), "crown")), 4);
    EXPECT_EQ(bare.out, full.out);
}

TEST_F(PlayToolTest, AMalformedScriptLineIsAnErrorNamingIt) {
    for (const char* bad : {"12 1\n12\n", "12 1\nx 2\n", "12 1\n5 7\n", "12 1\n3 1 extra\n"}) {
        const test::ToolRun run =
            test::runTaikoTool({"play", chart_, "--course", "oni", "--script", dir_.write("bad.txt", bad)});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
    }
}

TEST_F(PlayToolTest, ARelativeChartNamePlaysWithItsMusicAsTheFullPathDoes) {
    // Five seconds of silence, 8 kHz mono 16-bit.
    std::string wav = "RIFF";
    auto put32 = [&wav](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xFF);
    };
    const uint32_t bytes = 5 * 8000 * 2;
    put32(36 + bytes);
    wav += "WAVEfmt ";
    put32(16);
    wav += std::string("\x01\x00\x01\x00", 4);
    put32(8000);
    put32(16000);
    wav += std::string("\x02\x00\x10\x00", 4);
    wav += "data";
    put32(bytes);
    wav += std::string(bytes, '\0');
    dir_.write("music/song.wav", wav);
    const std::string chart =
        dir_.write("music/song.tja",
                   "TITLE:Song\nBPM:120\nWAVE:song.wav\nCOURSE:Oni\nLEVEL:5\n#START\n1020,\n0030,\n#END\n");
    const test::ToolRun full = test::runTaikoTool({"play", chart, "--course", "oni", "--auto"});
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(chart).parent_path().parent_path());
    const test::ToolRun relative =
        test::runTaikoTool({"play", "music/song.tja", "--course", "oni", "--auto"});
    std::filesystem::current_path(before);
    ASSERT_EQ(full.status, 0) << full.err;
    ASSERT_EQ(relative.status, 0) << relative.err;
    EXPECT_EQ(relative.out, full.out);
}

TEST_F(PlayToolTest, ACourseTheChartLacksIsAnErrorWithoutAResult) {
    for (const char* course : {"easy", "5"}) {
        const test::ToolRun run = test::runTaikoTool({"play", chart_, "--course", course, "--auto"});
        EXPECT_EQ(run.status, 1) << course;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find(chart_ + ": no "), std::string::npos) << run.err;
    }
}

}  // namespace

namespace {

TEST(PlayToolDanTest, ADanCoursePrintsItsSongsAndExamsBesideTheTotals) {
    test::TempDir dir;
    const std::string chart = dir.write("dan/dan.tja",
                                        "TITLE:Dan\nBPM:120\nCOURSE:Dan\nLEVEL:10\nEXAM1:jp,3,3,m\n#START\n"
                                        "#NEXTSONG One,,,one.ogg,1000,100\n11,\n"
                                        "#NEXTSONG Two,,,two.ogg,2000,0\nEXAM2:jb,1,1,l\n1,\n#END\n");
    const test::ToolRun run = test::runTaikoTool({"play", chart, "--course", "dan", "--auto"});
    ASSERT_EQ(run.status, 0) << run.err;
    const test::Json doc = test::parseJson(run.out);
    ASSERT_TRUE(doc) << run.out;
    EXPECT_EQ(number(at(doc.get(), "greatCount")), 3);
    EXPECT_EQ(number(at(doc.get(), "score")), 1000 + 1000 + 2000);
    EXPECT_EQ(text(at(doc.get(), "outcome")), "passed gold");
    const cJSON* songs = at(doc.get(), "songs");
    ASSERT_EQ(cJSON_GetArraySize(songs), 2);
    EXPECT_EQ(text(at(at(songs, 0), "title")), "One");
    EXPECT_EQ(number(at(at(songs, 0), "greatCount")), 2);
    EXPECT_EQ(number(at(at(songs, 1), "score")), 2000);
    const cJSON* exams = at(doc.get(), "exams");
    ASSERT_EQ(cJSON_GetArraySize(exams), 2);
    EXPECT_EQ(text(at(at(exams, 0), "type")), "jp");
    EXPECT_EQ(number(at(at(exams, 0), "value")), 3);
    EXPECT_EQ(number(at(at(exams, 0), "song")), -1);
    EXPECT_EQ(text(at(at(exams, 1), "outcome")), "gold");
    EXPECT_EQ(number(at(at(exams, 1), "red")), 1);
}

}  // namespace
