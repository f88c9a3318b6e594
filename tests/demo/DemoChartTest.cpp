// The built-in demo charts, read with the game's chart reader, against the song descriptions the
// music was made from: every note on its beat, the counts, markers and header values.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tools/demo-songs/SongModel.h"
#include "DemoCourses.h"
#include "chart/Encoding.h"
#include "chart/TjaReader.h"
#include "host/DesktopPlatform.h"
#include "settings/Config.h"
#include "support/TempDir.h"

namespace {

using demo_test::allCourses;
using demo_test::caseName;
using demo_test::chartPath;
using demo_test::CourseCase;

// Applied to note times, roll ends, bonus times and marker times, which are all in milliseconds.
constexpr double kToleranceMs = 0.5;

// The raw TITLE value as stored in the file.
std::string rawTitle(const std::string& bytes) {
    // The leading line feed keeps "SUBTITLE:" from matching. The pattern is 7 characters long, so
    // the value starts at + 7 and runs to the next line feed, or to the end of the text if there
    // is none.
    const size_t at = bytes.find("\nTITLE:");
    if (at == std::string::npos) return {};
    const size_t start = at + 7;
    return bytes.substr(start, bytes.find('\n', start) - start);
}

// The reader and the configuration are singletons, so both are destroyed before and after each
// test to keep one chart's results or settings out of the next. reader() asks for the instance on
// every call, so no test holds a pointer to a destroyed one.
class ReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::installDesktopPlatform();
        Config::destroyInstance();
        TjaReader::destroyInstance();
    }
    void TearDown() override {
        TjaReader::destroyInstance();
        Config::destroyInstance();
    }
    static TjaReader& reader() { return *TjaReader::getInstance(); }
};

// Runs each test once per song and course. The parameter holds only two indexes, which song() and
// course() resolve against the shared song list.
class DemoCourseTest : public ReaderTest, public ::testing::WithParamInterface<CourseCase> {
  protected:
    const demo::Song& song() const { return demo::demoSongs()[GetParam().song]; }
    int course() const { return GetParam().course; }
};

TEST_P(DemoCourseTest, EveryNoteLiesOnItsBeatInEveryLane) {
    ASSERT_TRUE(reader().parseCourse(chartPath(song()), course())) << reader().stopLine;
    for (int lane = 0; lane < demo::LaneCount; ++lane) {
        SCOPED_TRACE("lane " + std::to_string(lane));
        const std::vector<demo::ExpectedNote> expected = demo::expectedNotes(song(), course(), lane);
        std::vector<const NoteBase*> notes;
        // The reader keeps bar lines and markers in the same list as the notes, while the
        // description lists only what is played, so the others are filtered out before the two are
        // compared by index.
        for (const NotePtr& note : reader().lanes[lane].notes)
            if (NoteKind::isPlayable(note->kind)) notes.push_back(note.get());
        ASSERT_EQ(notes.size(), expected.size());
        int hitNotes = 0;
        for (size_t i = 0; i < notes.size(); ++i) {
            SCOPED_TRACE("note " + std::to_string(i));
            // This must be an ASSERT: the casts below are chosen by the expected kind, and a note
            // of another kind would be cast to a type it does not have.
            ASSERT_EQ(notes[i]->kind, expected[i].kind);
            EXPECT_NEAR(notes[i]->time, expected[i].time, kToleranceMs);
            if (NoteKind::isHitNote(expected[i].kind)) ++hitNotes;
            if (NoteKind::isLongNote(expected[i].kind)) {
                const auto* roll = static_cast<const NoteYellow*>(notes[i]);
                EXPECT_NEAR(roll->endTime, expected[i].endTime, kToleranceMs);
                EXPECT_GT(roll->endTime, roll->time);
            }
            if (expected[i].kind == NoteKind::Balloon || expected[i].kind == NoteKind::Potato) {
                EXPECT_EQ(static_cast<const NoteBalloon*>(notes[i])->hitCount, expected[i].hits);
            }
            if (expected[i].kind == NoteKind::Potato) {
                EXPECT_NEAR(static_cast<const NoteBalloon*>(notes[i])->bonusTime, expected[i].bonusTime,
                            kToleranceMs);
            }
        }
        // The reader's own count must agree with the hit notes counted from the description, lane
        // by lane.
        EXPECT_EQ(reader().lanes[lane].hitNoteCount, hitNotes);
    }
}

TEST_P(DemoCourseTest, BarLinesAndMarkersStandAtBarStarts) {
    ASSERT_TRUE(reader().parseCourse(chartPath(song()), course()));
    std::vector<double> barlines, sections, branchStarts, levelHolds;
    // Builds the wanted times from the description alone. Bars start in seconds and the reader's
    // times are in milliseconds, hence the factor 1000: a bar at 2.5 s is wanted at 2500.
    for (const demo::Bar& bar : demo::layoutBars(song())) {
        const demo::Section& section = song().sections[bar.section];
        const bool first = bar.indexInSection == 0;
        const bool branchStart = first && demo::isBranched(section, course());
        // A branch start has a bar line even in a section whose bar lines are off. Whether a
        // section branches depends on the course, so the same song can give different lists.
        if (section.barlines || branchStart) barlines.push_back(bar.start * 1000.0);
        if (first && section.sectionMark) sections.push_back(bar.start * 1000.0);
        if (branchStart) branchStarts.push_back(bar.start * 1000.0);
        if (branchStart && section.levelHoldInMaster) levelHolds.push_back(bar.start * 1000.0);
    }
    auto timesOf = [](const ParseData& lane, int kind) {
        std::vector<double> times;
        for (const NotePtr& note : lane.notes)
            if (note->kind == kind) times.push_back(note->time);
        return times;
    };
    auto expectTimes = [](const std::vector<double>& actual, const std::vector<double>& wanted) {
        // A failed ASSERT inside a lambda leaves only the lambda, so the remaining marker kinds
        // are still checked after one list has the wrong length.
        ASSERT_EQ(actual.size(), wanted.size());
        for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], wanted[i], kToleranceMs) << i;
    };
    const ParseData& laneN = reader().lanes[TjaReader::LaneN];
    {
        SCOPED_TRACE("bar lines");
        expectTimes(timesOf(laneN, NoteKind::Barline), barlines);
    }
    {
        SCOPED_TRACE("sections");
        expectTimes(timesOf(laneN, NoteKind::Section), sections);
    }
    // Branch starts must stand in every lane.
    for (const ParseData& lane : reader().lanes) {
        SCOPED_TRACE("branch starts");
        expectTimes(timesOf(lane, NoteKind::BranchStart), branchStarts);
    }
    for (int lane = 0; lane < TjaReader::kLaneCount; ++lane) {
        SCOPED_TRACE("level holds, lane " + std::to_string(lane));
        // Level holds belong to the master lane alone; the other lanes are compared with an empty
        // list, so a stray one there fails.
        expectTimes(timesOf(reader().lanes[lane], NoteKind::LevelHold),
                    lane == TjaReader::LaneM ? levelHolds : std::vector<double>{});
    }
}

TEST_P(DemoCourseTest, CourseHeaderMatchesTheDescription) {
    ASSERT_TRUE(reader().parseHeader(chartPath(song())));
    const CourseInfo& info = reader().courses[course()];
    EXPECT_EQ(info.level, song().levels[course()]);
    EXPECT_EQ(info.scoreInit, song().scoreInit[course()]);
    EXPECT_EQ(info.scoreDiff, song().scoreDiff[course()]);
    const std::vector<int> balloons = demo::balloonList(song(), course());
    EXPECT_EQ(std::vector<int>(info.balloons.begin(), info.balloons.end()), balloons);
    // Guards the comparison above, which two empty lists would pass.
    EXPECT_FALSE(balloons.empty());
}

// allCourses() leaves out courses whose level is 0 or less, so a song without an edit chart gets
// no test for it.
INSTANTIATE_TEST_SUITE_P(Demo, DemoCourseTest, ::testing::ValuesIn(allCourses()), caseName);

using DemoSongTest = ReaderTest;

TEST_F(DemoSongTest, HeadersTitlesAndEncodingsAreAsIntended) {
    const std::vector<demo::Song>& songs = demo::demoSongs();
    for (const demo::Song& song : songs) {
        SCOPED_TRACE(song.folder);
        const std::string bytes = test::readFile(chartPath(song));
        // rfind with position 0 can match only at the very start, which makes it a prefix test
        // that does not search the whole file.
        const bool bom = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
        EXPECT_EQ(bom, song.encoding == demo::TitleEncoding::Utf8Bom);
        const int wanted = song.encoding == demo::TitleEncoding::ShiftJis  ? TextEncoding::ShiftJis
                           : song.encoding == demo::TitleEncoding::Utf8Bom ? TextEncoding::Utf8
                                                                           : TextEncoding::Ascii;
        // The encoding is judged from the title's bytes alone, before any conversion. The parsed
        // title and subtitle below must then equal the description's text whatever the file's
        // encoding.
        EXPECT_EQ(getEncoding(rawTitle(bytes)), wanted);

        ASSERT_TRUE(reader().parseHeader(chartPath(song)));
        EXPECT_EQ(reader().title, song.title);
        EXPECT_EQ(reader().subtitle, song.subtitle);
        EXPECT_TRUE(reader().waveFound);
        EXPECT_TRUE(std::filesystem::is_regular_file(reader().wave)) << reader().wave;
        // The offset is the lead-in with its sign turned: music with 1.5 s before the first bar
        // needs an offset of -1.5.
        EXPECT_NEAR(reader().offset, -song.leadIn, 1e-6);
        EXPECT_NEAR(reader().demoStart, demo::demoStart(song), 1e-3);
        EXPECT_GT(reader().demoStart, 0.0f);
        EXPECT_EQ(reader().songVol, song.songVol);
        EXPECT_EQ(reader().seVol, song.seVol);
        EXPECT_FLOAT_EQ(reader().bpm, static_cast<float>(song.sections.front().tempi.front()));
        // Courses the song does not have are compared too, so a course that appears by mistake is
        // noticed.
        for (int c = 0; c < demo::CourseCount; ++c) EXPECT_EQ(reader().courses[c].level, song.levels[c]) << c;
    }
}

// The three charts together use every construct of the format; a description edited later must
// not silently drop one.
TEST_F(DemoSongTest, TheChartsTogetherUseEveryConstruct) {
    // The charts are joined into one text, so a construct needs to occur in only one of them. The
    // lane commands are searched with their line feeds because a bare "#M" would also match
    // "#MEASURE".
    std::string all;
    for (const demo::Song& song : demo::demoSongs()) all += test::readFile(chartPath(song));
    for (const char* command :
         {"#BPMCHANGE",  "#MEASURE 3/4", "#MEASURE 7/8", "#SCROLL -",  "#DELAY",       "#GOGOSTART",
          "#GOGOEND",    "#BARLINEOFF",  "#BARLINEON",   "#SECTION",   "#BRANCHSTART", "\n#N\n",
          "\n#E\n",      "\n#M\n",       "#BRANCHEND",   "#LEVELHOLD", "COURSE:Easy",  "COURSE:Normal",
          "COURSE:Hard", "COURSE:Oni",   "COURSE:Edit",  "DEMOSTART:", "SONGVOL:",     "SEVOL:",
          "SCOREINIT:",  "SCOREDIFF:",   "BALLOON:"})
        EXPECT_NE(all.find(command), std::string::npos) << command;

    bool bpmInsideBar = false, potatoWithNine = false;
    // Indexed directly by note kind, so each kind in the expected notes must be below 10.
    int kinds[10] = {};
    for (const demo::Song& song : demo::demoSongs()) {
        for (const demo::Section& section : song.sections) bpmInsideBar |= section.tempi.size() > 1;
        for (int c = 0; c < demo::CourseCount; ++c) {
            if (song.levels[c] <= 0) continue;
            // Only the normal lane is counted; a kind used in another lane alone does not satisfy
            // the check.
            for (const demo::ExpectedNote& note : demo::expectedNotes(song, c, demo::LaneN)) {
                ++kinds[note.kind];
                // Looks for a bonus time more than 1 ms from the middle of the note. For a note
                // from 1000 to 3000 the middle is 2000, so a bonus time of 2500 counts and 2000.5
                // does not.
                potatoWithNine |= note.kind == NoteKind::Potato &&
                                  std::abs(note.bonusTime - (note.time + note.endTime) * 0.5) > 1.0;
            }
        }
    }
    EXPECT_TRUE(bpmInsideBar);
    EXPECT_TRUE(potatoWithNine);
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 9}) EXPECT_GT(kinds[kind], 0) << kind;
}

}  // namespace
