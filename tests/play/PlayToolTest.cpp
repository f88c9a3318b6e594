// taiko-tool play: totals and log of a headless play, drum scripts, and the hi-score file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/Json.h"
#include "support/SilentWav.h"
#include "support/TaikoTool.h"
#include "support/TempDir.h"

namespace {

using test::at;
using test::number;
using test::text;

// Runs the play command of the tool as a user would and checks its exit status, the JSON it prints
// and its error text. A typical test writes a chart to a temporary folder, runs the tool on it,
// asserts the status and only then reads the JSON. Tests of hit timing take two runs: an automatic
// play first shows when the notes fall, then a script built from its log is played in its place.
// Scripts name a hit by frame number or, after an @, by milliseconds. Each test has its own
// folder, so a result saved by one cannot reach another.
class PlayToolTest : public ::testing::Test {
  protected:
    // Must stay declared before chart_, whose initializer calls dir_.write(); members are built in
    // the order of their declaration.
    test::TempDir dir_;
    // A don at 0 ms, a katsu at 1 s and a big don at 3 s.
    std::string chart_ =
        dir_.write("song/song.tja", "TITLE:Song\nBPM:120\nCOURSE:Oni\nLEVEL:5\n#START\n1020,\n0030,\n#END\n");
};

// Plays the chart automatically, turns the logged frames into a script, and expects the scripted
// play to give the same judgements at the same clock values.
TEST_F(PlayToolTest, AScriptOfTheAutomaticHitsReplaysThePlay) {
    const test::ToolRun autoRun = test::runTaikoTool({"play", chart_, "--course", "oni", "--auto"});
    ASSERT_EQ(autoRun.status, 0) << autoRun.err;
    const test::Json automatic = test::parseJson(autoRun.out);
    const cJSON* events = at(automatic.get(), "events");
    ASSERT_EQ(cJSON_GetArraySize(events), 3);
    EXPECT_EQ(number(at(automatic.get(), "crown")), 4);
    // The big don scores double, 600 against 300, because automatic play strikes both sides of it.
    EXPECT_EQ(number(at(automatic.get(), "score")), 300 + 300 + 600);

    // A hit from the script comes before its frame's update, so frame F + 1 sees the clock at
    // which automatic play hit in frame F.
    std::string script = "\n";
    // Sides 1 and 2 are the two halves that strike a don and 3 strikes a katsu, so these are the
    // hits for don, katsu and big don in turn.
    const int sides[] = {1, 3, 1};
    for (int i = 0; i < 3; ++i) {
        const int frame = static_cast<int>(number(at(at(events, i), "frame")));
        // A script line is a frame number and a side. The script begins with an empty line, so the
        // run also shows that blank lines are passed over.
        script += std::to_string(frame + 1) + " " + std::to_string(sides[i]) + "\n";
        if (i == 2) script += std::to_string(frame + 1) + " 2\n";  // both sides of the big don
    }
    // The course is given here as the number 3 and in the first run as the name oni; both must
    // choose the same course.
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
        // The clocks must agree exactly, not just nearly: the hit in frame F + 1 is judged at the
        // very clock value automatic play used in frame F.
        EXPECT_DOUBLE_EQ(number(at(at(replay, i), "clock")), number(at(at(events, i), "clock")));
        // Logged at the frame of the line that made it, so the log can be fed back as it is.
        EXPECT_EQ(number(at(at(replay, i), "frame")), number(at(at(events, i), "frame")) + 1);
    }
    EXPECT_EQ(number(at(played.get(), "score")), 1200);
    // The folder is new and holds no earlier result, so this play counts as a record even though
    // it is not written to disk.
    EXPECT_TRUE(cJSON_IsTrue(at(played.get(), "newRecord")));
    // Not saved without --save.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("song/song.tjhiscr")));
}

// With neither --auto nor a script nothing is hit, so the three notes run out as misses. The big
// don counts as one miss, not two.
TEST_F(PlayToolTest, AnUnplayedCourseMissesEverythingAndSaveWritesTheFirstResult) {
    const test::ToolRun run = test::runTaikoTool({"play", chart_, "--course", "oni", "--save"});
    ASSERT_EQ(run.status, 0) << run.err;
    const test::Json result = test::parseJson(run.out);
    EXPECT_EQ(number(at(result.get(), "badCount")), 3);
    // Crown 1 is the result of a play finished with misses; the plays here in which all notes are
    // great get 4.
    EXPECT_EQ(number(at(result.get(), "crown")), 1);
    const cJSON* events = at(result.get(), "events");
    ASSERT_EQ(cJSON_GetArraySize(events), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(text(at(at(events, i), "type")), "miss");
    // A crown better than none is worth saving even without points.
    EXPECT_TRUE(std::filesystem::exists(dir_.file("song/song.tjhiscr")));
}

// Compares a play under a theme stripped to its .csv files with one under the full theme. The
// output must not depend on pictures or sounds being there.
TEST_F(PlayToolTest, AThemeWithoutItsPicturesAndSoundsPlaysTheSame) {
    // The built-in theme's definition files alone: every picture and sound they name is missing.
    const std::filesystem::path from = std::filesystem::path(TAIKO_RESOURCE_DIR) / "theme/default";
    // Copies keep their path relative to the theme, because --theme is given the folder above
    // theme/default. The parent folders are made first, since copy_file does not create them.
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
    // Checked on its own so that the comparison below cannot pass on two plays that went wrong in
    // the same way.
    EXPECT_EQ(number(at(test::parseJson(bare.out).get(), "crown")), 4);
    // Compares the whole printed text, so the totals, the event log and the frame count must all
    // agree to the last character.
    EXPECT_EQ(bare.out, full.out);
}

// Hit instants (ms since the play's first frame began) of the chart's notes, from a run at `fps`:
// the music's start plus each note's time, as automatic play's log gives them.
std::vector<std::pair<double, int>> noteInstants(const std::string& chart, int fps) {
    // The chart is played automatically at the given rate and the instants are worked out from
    // what was logged. The start of the clock falls on a frame and can shift with the rate, so use
    // the result only for a run at the same fps.
    const test::ToolRun run =
        test::runTaikoTool({"play", chart, "--course", "oni", "--auto", "--fps", std::to_string(fps)});
    EXPECT_EQ(run.status, 0) << run.err;
    const test::Json played = test::parseJson(run.out);
    const double musicStart = number(at(played.get(), "musicStart"));
    std::vector<std::pair<double, int>> hits;
    const cJSON* events = at(played.get(), "events");
    for (int i = 0; i < cJSON_GetArraySize(events); ++i) {
        const cJSON* e = at(events, i);
        // The error is the clock at the hit minus the note's own time, so taking it away leaves
        // the time in the chart. A hit logged at 1010 with an error of 10 belongs to a note at
        // 1000 ms.
        const double noteTime = number(at(e, "clock")) - number(at(e, "error"));
        const int kind = int(number(at(e, "kind")));
        // Kinds 2 and 4 are struck on side 3 and the rest on side 1. Kind 3, the big don, gets a
        // second hit on side 2 at the same instant, so the fixture's three notes give four hits.
        hits.emplace_back(musicStart + noteTime, kind == 2 || kind == 4 ? 3 : 1);
        if (kind == 3) hits.emplace_back(musicStart + noteTime, 2);
    }
    return hits;
}

// Writes one "@milliseconds side" line per hit, moved by the offset at the same index; hits beyond
// the end of offsets are not moved. Offsets belong to hits and not to notes, so a big don needs
// two equal entries to be late on both sides.
std::string timedLines(const std::vector<std::pair<double, int>>& hits,
                       const std::vector<double>& offsets = {}) {
    std::string script;
    char line[64];
    for (size_t i = 0; i < hits.size(); ++i) {
        const double offset = i < offsets.size() ? offsets[i] : 0.0;
        // Nine decimals keep rounding in the text far below the half millisecond and the 0.001 ms
        // that the tests allow.
        std::snprintf(line, sizeof line, "@%.9f %d\n", hits[i].first + offset, hits[i].second);
        script += line;
    }
    return script;
}

// Hits given by time must be judged by that time and not by the frame that handles them. At 30 fps
// a frame lasts 33 ms, so judging at the frame would break the half millisecond limit.
TEST_F(PlayToolTest, TimedHitsAtTheNotesInstantsAreGreatAtEveryFrameRate) {
    for (int fps : {30, 60, 75, 120, 144, 240}) {
        const std::vector<std::pair<double, int>> hits = noteInstants(chart_, fps);
        ASSERT_EQ(hits.size(), 4u) << fps;
        const test::ToolRun run =
            test::runTaikoTool({"play", chart_, "--course", "oni", "--fps", std::to_string(fps), "--script",
                                dir_.write("timed.txt", timedLines(hits))});
        ASSERT_EQ(run.status, 0) << run.err;
        const test::Json played = test::parseJson(run.out);
        // Four hits make three judgements, because the two on the big don count as one.
        EXPECT_EQ(number(at(played.get(), "greatCount")), 3) << fps;
        const cJSON* events = at(played.get(), "events");
        ASSERT_EQ(cJSON_GetArraySize(events), 3) << fps;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(text(at(at(events, i), "type")), "great") << fps;
            EXPECT_LT(std::abs(number(at(at(events, i), "error"))), 0.5) << fps;
        }
    }
}

// Shifts the hits by known amounts and checks the error logged for each note and the figures
// worked out from them.
TEST_F(PlayToolTest, EachJudgementsErrorAndTheirFiguresAreInTheTotals) {
    const std::vector<std::pair<double, int>> hits = noteInstants(chart_, 60);
    ASSERT_EQ(hits.size(), 4u);
    // The don 20 ms late, the katsu 60 ms early (good), the big don 70 ms late (good) on both sides.
    const std::string script = timedLines(hits, {20.0, -60.0, 70.0, 70.0});
    const test::ToolRun run =
        test::runTaikoTool({"play", chart_, "--course", "oni", "--script", dir_.write("timed.txt", script)});
    ASSERT_EQ(run.status, 0) << run.err;
    const test::Json played = test::parseJson(run.out);
    const cJSON* events = at(played.get(), "events");
    ASSERT_EQ(cJSON_GetArraySize(events), 3);
    const double errors[] = {20.0, -60.0, 70.0};
    const char* types[] = {"great", "good", "good"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text(at(at(events, i), "type")), types[i]);
        EXPECT_NEAR(number(at(at(events, i), "error")), errors[i], 1e-3);
    }
    // The mean keeps the signs: (20 - 60 + 70) / 3 = 10. The two hits on the big don enter it as
    // one error.
    EXPECT_NEAR(number(at(played.get(), "meanError")), 10.0, 1e-3);
    // The distances from the mean of 10 are 10, -70 and 60. The sum of their squares is divided by
    // the count, 3, and not by 2, which gives about 53.5 ms.
    EXPECT_NEAR(number(at(played.get(), "errorSpread")), std::sqrt((100.0 + 4900.0 + 3600.0) / 3.0), 1e-3);
    // Early and late count the good judgements alone: the katsu is the early one and the big don
    // the late one. The first don is 20 ms late but great, so late stays at 1.
    EXPECT_EQ(number(at(played.get(), "early")), 1);
    EXPECT_EQ(number(at(played.get(), "late")), 1);
    // Without music the clock's start counts: at least the two seconds of lead-in, on a frame.
    const double musicStart = number(at(played.get(), "musicStart"));
    EXPECT_GE(musicStart, 2000.0);
    // remainder() gives the signed distance to the nearest multiple of a frame. With fmod(), a
    // value a hair below a multiple would come out as almost a whole frame and fail.
    EXPECT_NEAR(std::remainder(musicStart, 1000.0 / 60.0), 0.0, 1e-6);
}

TEST_F(PlayToolTest, AMalformedScriptLineIsAnErrorNamingIt) {
    for (const char* bad : {"12 1\n12\n", "12 1\nx 2\n", "12 1\n5 7\n", "12 1\n3 1 extra\n", "12 1\n@-5 1\n",
                            "12 1\n@x 1\n", "12 1\n@ 1\n", "12 1\n@5 0\n"}) {
        const test::ToolRun run =
            test::runTaikoTool({"play", chart_, "--course", "oni", "--script", dir_.write("bad.txt", bad)});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
    }
}

// Refused are numbered settings without an index or with one out of range, an on/off setting given
// 2, values that are no finite number, a text setting, an unknown name and an assignment without
// an equals sign.
TEST_F(PlayToolTest, AnyNumberOrOnOffSettingCanBeSetAndOthersAreRefused) {
    const struct {
        const char* assignment;
        bool taken;
    } table[] = {
        {"tk_judge2=300", true},         {"tk_gamePad7=5", true},
        {"tk_display_offset=-20", true}, {"tk_scoreoffset=0.25", true},
        {"tk_menu_keep=1", true},        {"tk_judge=300", false},
        {"tk_judge3=300", false},        {"tk_judge-1=300", false},
        {"tk_menu_keep=2", false},       {"tk_scoreoffset=nan", false},
        {"tk_searchpath=/tmp", false},   {"tk_nothing=1", false},
        {"tk_frame_rate=x", false},      {"tk_turn", false},
    };
    for (const auto& row : table) {
        const test::ToolRun run =
            test::runTaikoTool({"play", chart_, "--course", "oni", "--auto", "--set", row.assignment});
        EXPECT_EQ(run.status, row.taken ? 0 : 2) << row.assignment << ": " << run.err;
        // Checks the message in both directions: it must appear for a refused assignment and be
        // absent for an accepted one.
        EXPECT_EQ(run.err.find("cannot set") == std::string::npos, row.taken) << row.assignment;
    }
}

// The chart names its music relative to itself, so the music must be found from the chart's folder
// even when the chart is given relative to the working directory.
TEST_F(PlayToolTest, ARelativeChartNamePlaysWithItsMusicAsTheFullPathDoes) {
    // Five seconds of silence, 8 kHz mono 16-bit.
    std::string wav = "RIFF";
    // Appends the value lowest byte first, as WAV requires, whatever the byte order of the
    // machine.
    auto put32 = [&wav](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xFF);
    };
    const uint32_t bytes = 5 * 8000 * 2;
    // The RIFF size leaves out its own 8 bytes: the header has 44 bytes, so 36 of them are counted
    // along with the 80000 bytes of samples.
    put32(36 + bytes);
    wav += "WAVEfmt ";
    put32(16);
    // The length is passed explicitly because the literal contains zero bytes; without it the
    // string would end after the first byte and the header would be too short.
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
    // Moves to the temporary folder, two levels above the chart file, so that music/song.tja is
    // found from there. The working directory belongs to the whole process.
    std::filesystem::current_path(std::filesystem::path(chart).parent_path().parent_path());
    const test::ToolRun relative =
        test::runTaikoTool({"play", "music/song.tja", "--course", "oni", "--auto"});
    // Restored before the assertions: a failed ASSERT leaves the test at once and would keep later
    // tests in a folder that is about to go.
    std::filesystem::current_path(before);
    ASSERT_EQ(full.status, 0) << full.err;
    ASSERT_EQ(relative.status, 0) << relative.err;
    EXPECT_EQ(relative.out, full.out);
}

// Asks by name and by number for a course the chart does not have. The status is 1, not the 2
// given for a bad script or setting, and nothing is printed to standard output, so a caller gets
// no half result.
TEST_F(PlayToolTest, ACourseTheChartLacksIsAnErrorWithoutAResult) {
    for (const char* course : {"easy", "5"}) {
        const test::ToolRun run = test::runTaikoTool({"play", chart_, "--course", course, "--auto"});
        EXPECT_EQ(run.status, 1) << course;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find(chart_ + ": no "), std::string::npos) << run.err;
    }
}

TEST_F(PlayToolTest, ACourseThatStopsParsingSaysWhereAndHasNoCrown) {
    const std::string cut = dir_.write(
        "cut/cut.tja", "TITLE:Cut\nBPM:120\nCOURSE:Oni\nLEVEL:5\n#START\n1020,\n#SCROLL 0\n0030,\n#END\n");
    const test::ToolRun run = test::runTaikoTool({"play", cut, "--course", "oni", "--auto", "--save"});
    ASSERT_EQ(run.status, 0) << run.err;
    const test::Json result = test::parseJson(run.out);
    // This passes for false and for a missing key alike, since cJSON_IsTrue() is false for a null
    // item. The later check on a whole chart shows that the key is true there.
    EXPECT_FALSE(cJSON_IsTrue(at(result.get(), "parsed")));
    EXPECT_EQ(number(at(result.get(), "stopLine")), 7);
    EXPECT_EQ(text(at(result.get(), "stopText")), "#SCROLL 0");
    EXPECT_EQ(number(at(result.get(), "greatCount")), 2) << "the part read is played";
    EXPECT_EQ(cJSON_GetObjectItem(result.get(), "crown"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("cut/cut.tjhiscr")));

    const test::Json whole = test::parseJson(test::runTaikoTool({"play", chart_, "--course", "oni"}).out);
    EXPECT_TRUE(cJSON_IsTrue(at(whole.get(), "parsed")));
    EXPECT_EQ(cJSON_GetObjectItem(whole.get(), "stopLine"), nullptr);
}

// The first measure lasts 2 s at 120 BPM and the delay adds 1258 s, so the second don falls at
// 1260 s, which is 21 minutes. At 60 fps that is more than 75600 frames, which must not reach the
// cap.
TEST_F(PlayToolTest, APlayLongerThanTwentyMinutesRunsToItsResult) {
    // The second don comes 21 minutes after the first.
    const std::string medley = dir_.write(
        "long/long.tja", "TITLE:Long\nBPM:120\nCOURSE:Oni\nLEVEL:5\n#START\n1,\n#DELAY 1258\n1,\n#END\n");
    const test::ToolRun run = test::runTaikoTool({"play", medley, "--course", "oni", "--auto"});
    ASSERT_EQ(run.status, 0) << run.err;
    const test::Json result = test::parseJson(run.out);
    EXPECT_FALSE(cJSON_IsTrue(at(result.get(), "capped")));
    EXPECT_GT(number(at(result.get(), "frames")), 21 * 60 * 60);
    EXPECT_EQ(number(at(result.get(), "greatCount")), 2);
    EXPECT_EQ(number(at(result.get(), "crown")), 4);
}

// Scroll changes how fast notes move, not when they are due, so the roll ends at the same time in
// each variant. Under a tiny scroll it hardly leaves its place, and a play that waited for it to
// pass off the screen would run on far too long.
TEST_F(PlayToolTest, ARollUnderANearZeroScrollEndsThePlayWithinFourSecondsOfItsEnd) {
    // Each call overwrites the same file, so a chart has to be played before the next one is
    // written.
    auto chart = [this](const std::string& scroll) {
        return dir_.write("r2/r2.tja", "TITLE:r2\nBPM:100\nCOURSE:Oni\nLEVEL:1\n#START\n1111,\n#SCROLL " +
                                           scroll + "\n5,\n0,\n8,\n#END\n");
    };
    const test::Json ordinary =
        test::parseJson(test::runTaikoTool({"play", chart("1"), "--course", "oni", "--auto"}).out);
    const double frames = number(at(ordinary.get(), "frames"));
    for (const char* scroll : {"0.01", "0.001", "0.0001"}) {
        SCOPED_TRACE(scroll);
        const test::ToolRun run = test::runTaikoTool({"play", chart(scroll), "--course", "oni", "--auto"});
        ASSERT_EQ(run.status, 0) << run.err;
        const test::Json result = test::parseJson(run.out);
        EXPECT_FALSE(cJSON_IsTrue(at(result.get(), "capped")));
        EXPECT_EQ(number(at(result.get(), "crown")), 4);
        EXPECT_EQ(number(at(result.get(), "greatCount")), 4);
        EXPECT_GT(number(at(result.get(), "rollCount")), 0);
        // The play at scroll 1 is the yardstick: four seconds at 60 fps, plus one frame for
        // rounding, is the most a slow scroll may add.
        EXPECT_LE(number(at(result.get(), "frames")), frames + 4 * 60 + 1);
    }
}

// A chart whose next note is practically out of reach must still end. The run stops at 1296000
// frames, six hours at 60 fps, and reports the one note reached without a crown.
TEST_F(PlayToolTest, RecordsCenturiesAwayStopThePlayAfterSixHours) {
    // At BPM:1e-9 the second don comes after 6e13 ms; the first is played after a 10 s lead-in.
    const std::string slow = dir_.write(
        "slow/slow.tja", "TITLE:Slow\nBPM:0.000000001\nCOURSE:Oni\nLEVEL:1\n#START\n1111,\n#END\n");
    const test::ToolRun run = test::runTaikoTool({"play", slow, "--course", "oni", "--auto"});
    ASSERT_EQ(run.status, 0) << run.err;
    const test::Json result = test::parseJson(run.out);
    EXPECT_TRUE(cJSON_IsTrue(at(result.get(), "capped")));
    EXPECT_EQ(number(at(result.get(), "frames")), 6 * 60 * 60 * 60);
    EXPECT_EQ(number(at(result.get(), "greatCount")), 1);
    EXPECT_EQ(cJSON_GetObjectItem(result.get(), "crown"), nullptr);
    const cJSON* events = at(result.get(), "events");
    ASSERT_EQ(cJSON_GetArraySize(events), 1);
    // The 10 s lead-in is 600 frames; five more are allowed for the frame on which the hit lands.
    EXPECT_LE(number(at(at(events, 0), "frame")), 10 * 60 + 5);
}

// 240 frames are 4 s, of which about 2 s are lead-in, so the clock stands near 2 s when the play
// is cut. The first two notes are in the totals and the crown is left out.
TEST_F(PlayToolTest, APlayStoppedByTheFrameCapGivesTheTotalsReached) {
    // Frame 240 comes after the notes at 0 and 1 s and before the one at 3 s.
    const test::ToolRun run =
        test::runTaikoTool({"play", chart_, "--course", "oni", "--auto", "--max-frames", "240"});
    ASSERT_EQ(run.status, 0) << run.err;
    const test::Json result = test::parseJson(run.out);
    EXPECT_TRUE(cJSON_IsTrue(at(result.get(), "capped")));
    EXPECT_EQ(number(at(result.get(), "frames")), 240);
    EXPECT_EQ(number(at(result.get(), "greatCount")), 2);
    EXPECT_EQ(number(at(result.get(), "maxCombo")), 2);
    EXPECT_EQ(cJSON_GetObjectItem(result.get(), "crown"), nullptr) << "no result was reached";

    const test::Json ended =
        test::parseJson(test::runTaikoTool({"play", chart_, "--course", "oni", "--auto"}).out);
    EXPECT_FALSE(cJSON_IsTrue(at(ended.get(), "capped")));
    EXPECT_EQ(number(at(ended.get(), "crown")), 4);
}

// Covers starting at a measure, looping, and speed with and without music, then the refused
// combinations. Measures count from 1 and last 2 s here, so measure 2 begins at 2 s.
TEST_F(PlayToolTest, APracticeStartsAtAMeasureLoopsAndRunsAtASpeed) {
    // Measure 2 holds the big don at 3 s alone.
    const test::ToolRun from =
        test::runTaikoTool({"play", chart_, "--course", "oni", "--auto", "--from-measure", "2"});
    ASSERT_EQ(from.status, 0) << from.err;
    const test::Json started = test::parseJson(from.out);
    const cJSON* events = at(started.get(), "events");
    ASSERT_EQ(cJSON_GetArraySize(events), 1);
    EXPECT_EQ(number(at(at(events, 0), "kind")), 3);
    EXPECT_NEAR(number(at(at(events, 0), "clock")), 3000.0, 1000.0 / 60.0);
    EXPECT_EQ(number(at(at(started.get(), "practice"), "fromMeasure")), 2);
    // Asks for an explicit false, so a missing key fails here, unlike the checks built on
    // cJSON_IsTrue().
    EXPECT_TRUE(cJSON_IsFalse(at(started.get(), "newRecord"))) << "a practice is not kept";

    const test::ToolRun looped =
        test::runTaikoTool({"play", chart_, "--course", "oni", "--auto", "--loop", "1:2", "--loops", "3"});
    ASSERT_EQ(looped.status, 0) << looped.err;
    const test::Json loops = test::parseJson(looped.out);
    EXPECT_FALSE(cJSON_IsTrue(at(loops.get(), "capped")));
    const cJSON* practice = at(loops.get(), "practice");
    EXPECT_EQ(text(at(practice, "loop")), "1:2");
    EXPECT_EQ(number(at(practice, "fromMeasure")), 1);
    const cJSON* passes = at(practice, "passes");
    ASSERT_EQ(cJSON_GetArraySize(passes), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(number(at(at(passes, i), "greatCount")), 3) << i;
        EXPECT_EQ(number(at(at(passes, i), "score")), 1200) << i;
    }
    // The event log keeps all passes, three notes in each of three, while the totals start afresh
    // with each pass.
    EXPECT_EQ(cJSON_GetArraySize(at(loops.get(), "events")), 9);
    EXPECT_EQ(number(at(loops.get(), "greatCount")), 3) << "the last pass's totals";

    // With music and without, the clock runs at the speed: from the first note to the last takes
    // 1 ÷ speed as long, and the music (stretched) as much longer.
    dir_.write("timed/song.wav", test::silentWav(8.0));
    const std::string timed =
        dir_.write("timed/song.tja",
                   "TITLE:Song\nBPM:120\nWAVE:song.wav\nCOURSE:Oni\nLEVEL:5\n#START\n1020,\n0030,\n#END\n");
    std::vector<double> spans;
    for (const char* speed : {"1", "0.5", "0.75", "1.25"}) {
        const test::ToolRun run =
            test::runTaikoTool({"play", chart_, "--course", "oni", "--auto", "--speed", speed});
        ASSERT_EQ(run.status, 0) << run.err;
        const test::Json result = test::parseJson(run.out);
        EXPECT_EQ(number(at(result.get(), "greatCount")), 3) << speed;
        EXPECT_EQ(number(at(result.get(), "badCount")), 0) << speed;
        const cJSON* judged = at(result.get(), "events");
        ASSERT_EQ(cJSON_GetArraySize(judged), 3) << speed;
        // Counted in frames, which follow real time, so a changed speed shows: three seconds
        // between the first and last note are 180 frames at speed 1 and 360 at 0.5.
        spans.push_back(number(at(at(judged, 2), "frame")) - number(at(at(judged, 0), "frame")));
    }
    EXPECT_EQ(spans[0], 180);
    EXPECT_NEAR(spans[1], 180 / 0.5, 1.0);
    EXPECT_NEAR(spans[2], 180 / 0.75, 1.0);
    EXPECT_NEAR(spans[3], 180 / 1.25, 1.0);
    for (const double speed : {0.5, 0.75, 1.25}) {
        // to_string() gives six decimals, so 0.5 becomes 0.500000 and is cut to 0.50.
        const test::ToolRun run = test::runTaikoTool(
            {"play", timed, "--course", "oni", "--auto", "--speed", std::to_string(speed).substr(0, 4)});
        ASSERT_EQ(run.status, 0) << run.err;
        const test::Json result = test::parseJson(run.out);
        EXPECT_EQ(number(at(result.get(), "greatCount")), 3) << speed;
        EXPECT_EQ(number(at(result.get(), "badCount")), 0) << speed;
        const cJSON* judged = at(result.get(), "events");
        ASSERT_EQ(cJSON_GetArraySize(judged), 3) << speed;
        EXPECT_NEAR(number(at(at(judged, 2), "frame")) - number(at(at(judged, 0), "frame")), 180 / speed,
                    1.0);
        // The play ends with its music, 8 s ÷ the speed after its start.
        const double musicStartFrames = number(at(result.get(), "musicStart")) * 60.0 / 1000.0;
        // The last note is at 3 s but the play waits for the music: 480 frames at speed 1 become
        // 960 at 0.5, 640 at 0.75 and 384 at 1.25.
        EXPECT_NEAR(number(at(result.get(), "frames")), musicStartFrames + 60.0 * 8.0 / speed, 2.0) << speed;
    }
    // From measure 2 the music starts at once, where its lead-in begins (0 ms), on either player.
    for (const char* engine : {"tk_sound_engine=0", "tk_sound_engine=1"})
        for (const double speed : {1.0, 0.5}) {
            const test::ToolRun run =
                test::runTaikoTool({"play", timed, "--course", "oni", "--auto", "--from-measure", "2",
                                    "--speed", std::to_string(speed).substr(0, 3), "--set", engine});
            ASSERT_EQ(run.status, 0) << run.err;
            const test::Json result = test::parseJson(run.out);
            EXPECT_EQ(number(at(result.get(), "greatCount")), 1) << engine << " " << speed;
            // No start time is added here, because the music runs from the first frame: about 480
            // frames at speed 1 and 960 at 0.5.
            EXPECT_NEAR(number(at(result.get(), "frames")), 60.0 * 8.0 / speed, 3.0)
                << engine << " " << speed;
        }

    const struct {
        std::vector<std::string> args;
        const char* message;
    } refused[] = {
        {{"--from-measure", "3"}, "measure 3 is beyond the course's 2"},
        {{"--loop", "2:1x"}, "expected A:B"},
        {{"--loops", "2"}, "--loops requires --loop"},
        {{"--speed", "0.52"}, "steps of 0.05"},
    };
    // The loop variable has the same name as the namespace. Names before :: are looked up among
    // namespaces and types only, so test::ToolRun below still means the namespace.
    for (const auto& test : refused) {
        std::vector<std::string> args = {"play", chart_, "--course", "oni"};
        args.insert(args.end(), test.args.begin(), test.args.end());
        const test::ToolRun run = test::runTaikoTool(args);
        EXPECT_EQ(run.status, 2) << test.message;
        EXPECT_NE(run.err.find(test.message), std::string::npos) << run.err;
    }
}

// The thresholds are those for lanes E and M. 100 % misses 101 and 102 and stays on N, meets 100
// exactly and takes E, and with 50 and 100 meets both, where M wins. Reaching a threshold is
// therefore enough; it need not be passed.
TEST_F(PlayToolTest, AutomaticPlayEarnsTheBranchItsThresholdsAllow) {
    // Automatic play hits every note great: 100 %. The branch's notes tell the lanes apart.
    struct Case {
        const char* thresholds;
        const char* lane;
        int kind;
    };
    const Case cases[] = {{"101,102", "N", 1}, {"100,101", "E", 2}, {"50,100", "M", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lane);
        const std::string chart =
            dir_.write(std::string("branch/") + c.lane + ".tja",
                       std::string("BPM:120\nCOURSE:Oni\nLEVEL:5\n#START\n1111,\n1111,\n#BRANCHSTART p,") +
                           c.thresholds + "\n#N\n1,\n#E\n2,\n#M\n3,\n#BRANCHEND\n#END\n");
        const test::ToolRun run =
            test::runTaikoTool({"play", chart, "--course", "oni", "--auto", "--set", "tk_branch=1"});
        ASSERT_EQ(run.status, 0) << run.err;
        const test::Json doc = test::parseJson(run.out);
        const cJSON* events = at(doc.get(), "events");
        std::vector<const cJSON*> branches;
        // Walks the array through cJSON's own child and next links. With branches switched on,
        // each event must name its lane, and exactly one must be the branch decision.
        for (const cJSON* e = events->child; e; e = e->next) {
            EXPECT_NE(at(e, "lane"), nullptr);
            if (text(at(e, "type")) == "branch") branches.push_back(e);
        }
        ASSERT_EQ(branches.size(), 1u);
        EXPECT_EQ(text(at(branches[0], "lane")), c.lane);
        EXPECT_EQ(number(at(branches[0], "value")), 100);
        const cJSON* last = at(events, cJSON_GetArraySize(events) - 1);
        EXPECT_EQ(text(at(last, "type")), "great");
        EXPECT_EQ(text(at(last, "lane")), c.lane);
        EXPECT_EQ(number(at(last, "kind")), c.kind);
        EXPECT_EQ(number(at(doc.get(), "crown")), 4);

        // Normal only: the same play walks lane N, and its events name no lane.
        const test::ToolRun normal = test::runTaikoTool({"play", chart, "--course", "oni", "--auto"});
        const test::Json normalDoc = test::parseJson(normal.out);
        const cJSON* normalEvents = at(normalDoc.get(), "events");
        const cJSON* normalLast = at(normalEvents, cJSON_GetArraySize(normalEvents) - 1);
        EXPECT_EQ(number(at(normalLast, "kind")), 1);
        EXPECT_EQ(at(normalLast, "lane"), nullptr);
    }
}

}  // namespace

namespace {

// The first exam stands before the songs and covers the whole course, shown as song -1; the second
// stands inside the second song. The .ogg files named are not created, and the course must play
// through without them.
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
    // Each song brings its own points per note: two notes at 1000 in the first and one at 2000 in
    // the second.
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
    // The exam adds up over both songs, two greats and then one, and so just reaches its limit of
    // 3.
    EXPECT_EQ(number(at(at(exams, 0), "value")), 3);
    EXPECT_EQ(number(at(at(exams, 0), "song")), -1);
    // This exam asks for fewer than one miss, and automatic play has none.
    EXPECT_EQ(text(at(at(exams, 1), "outcome")), "gold");
    EXPECT_EQ(number(at(at(exams, 1), "red")), 1);
}

}  // namespace
