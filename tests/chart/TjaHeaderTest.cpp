// Header keys, course sections and the whole-file summary.

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "ChartFixture.h"
#include "support/CommaLocale.h"

namespace {

// Feeds the shared reader single header lines, whole files for the summary of all courses, and
// single courses to play, then checks the fields it leaves behind. The summary takes header keys
// from the whole file and lets a later section of the same course win, while playing a course
// reads header keys down to the first "#START" and takes the first matching section. Several tests
// read the same chart in two ways and require equal results. The reader keeps its state between
// calls, so a test copies what it needs before parsing again.
struct HeaderCase {
    const char* line;
    float bpm;
    float offset;
    int32_t songVol;
};

// Adds nothing to the base fixture except a suite name of its own.
class HeaderTest : public ChartTest {};

TEST_F(HeaderTest, NumbersOfHeaderKeys) {
    // Each row lists all three fields, so a key that changes a neighbouring field is noticed too.
    // A tempo that is zero, negative or not a number leaves the default of 100. SONGVOL is looser:
    // -3 stays negative, "80%" reads as 80, and an empty value gives 0 and not the default 100.
    const HeaderCase cases[] = {
        {"BPM:150", 150.0f, 0.0f, 100},   {"BPM:0", 100.0f, 0.0f, 100},
        {"BPM:-5", 100.0f, 0.0f, 100},    {"BPM:abc", 100.0f, 0.0f, 100},
        {"BPM: 92.5", 92.5f, 0.0f, 100},  {"OFFSET:-1.25", 100.0f, -1.25f, 100},
        {"OFFSET:x", 100.0f, 0.0f, 100},  {"SONGVOL:250", 100.0f, 0.0f, 250},
        {"SONGVOL:-3", 100.0f, 0.0f, -3}, {"SONGVOL:80%", 100.0f, 0.0f, 80},
        {"SONGVOL:", 100.0f, 0.0f, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this, a value set by an earlier row would still stand in the fields that the
        // current line leaves alone.
        reader().clear();
        // The result says that the key was recognised, not that its value was usable: "BPM:abc"
        // returns true as well.
        EXPECT_TRUE(reader().checkTjaHeader(c.line));
        EXPECT_FLOAT_EQ(reader().bpm, c.bpm);
        EXPECT_FLOAT_EQ(reader().offset, c.offset);
        EXPECT_EQ(reader().songVol, c.songVol);
    }
    EXPECT_FALSE(reader().checkTjaHeader("GENRE:Pop"));
    // Keys are case-sensitive, unlike the course names tested further down.
    EXPECT_FALSE(reader().checkTjaHeader("bpm:120"));
}

TEST_F(HeaderTest, TextValuesKeepSpacesAndLoseComments) {
    const std::string path =
        dir.write("c.tja",
                  "TITLE: Spaced\nSUBTITLE:--Artist   // credits\nDEMOSTART:12.5\nSEVOL:70\n"
                  "WAVE:song.ogg\n");
    // The music has to exist before the parse, which looks for it. If it were missing, the title
    // checked below would be replaced by the file name.
    dir.write("song.ogg", "");
    ASSERT_TRUE(reader().parseHeader(path));
    // The space after the colon is part of the title. The spaces before a "//" comment go together
    // with the comment.
    EXPECT_EQ(reader().title, " Spaced");
    EXPECT_EQ(reader().subtitle, "--Artist");
    EXPECT_FLOAT_EQ(reader().demoStart, 12.5f);
    EXPECT_EQ(reader().seVol, 70);
    EXPECT_EQ(reader().wave, dir.path() + "/song.ogg");
    EXPECT_TRUE(reader().waveFound);
}

TEST_F(HeaderTest, ShiftJisTitleIsConvertedAndUtf8KeptAsItIs) {
    // "あい" in Shift_JIS, then the same title in UTF-8.
    reader().checkTjaHeader("TITLE:\x82\xA0\x82\xA2");
    // A line passed in by itself is judged by its own bytes, and the stored text is UTF-8 either
    // way.
    EXPECT_EQ(reader().title, "\xE3\x81\x82\xE3\x81\x84");
    reader().checkTjaHeader("SUBTITLE:\xE3\x81\x82 abc");
    EXPECT_EQ(reader().subtitle, "\xE3\x81\x82 abc");
}

TEST_F(HeaderTest, TheFileDecidesTheEncodingOfAllItsTextValues) {
    const struct Case {
        const char* name;
        std::string bytes;
        std::string title, subtitle;
    } cases[] = {
        // "炎" alone scores as Shift_JIS and became "轤皐omura".
        {"UTF-8 with a mark", "\xEF\xBB\xBFTITLE:\xE7\x82\x8EHomura\nSUBTITLE:x\n", "\xE7\x82\x8EHomura",
         "x"},
        // "桜x" alone scores as Shift_JIS and became "譯忸".
        {"UTF-8 without a mark", "TITLE:\xE6\xA1\x9Cx\nSUBTITLE:\xE7\x82\x8EHomura\n", "\xE6\xA1\x9Cx",
         "\xE7\x82\x8EHomura"},
        // Half-width "ﾃｽﾄ" alone ties and stayed unconverted; the title makes the file Shift_JIS.
        {"Shift_JIS", "TITLE:\x82\xB3\x82\xAD\x82\xE7\nSUBTITLE:\xC3\xBD\xC4\n",
         "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89", "\xEF\xBE\x83\xEF\xBD\xBD\xEF\xBE\x84"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The course section is there for parseCourse, which needs a closed oni section to
        // succeed. The charts have no WAVE line, so the title is not replaced by the file name.
        const std::string path = dir.write("enc.tja", c.bytes + "COURSE:Oni\n#START\n1,\n#END\n");
        ASSERT_TRUE(reader().parseHeader(path));
        EXPECT_EQ(reader().title, c.title);
        EXPECT_EQ(reader().subtitle, c.subtitle);
        ChartFile chart;
        ASSERT_TRUE(chart.open(path));
        // The encoding has to come out the same by all three routes: the summary from a path, the
        // summary from an open file, and a single course.
        ASSERT_TRUE(reader().parseHeader(path, chart));
        EXPECT_EQ(reader().title, c.title);
        ASSERT_TRUE(reader().parseCourse(path, CourseKind::Oni));
        EXPECT_EQ(reader().title, c.title);
        EXPECT_EQ(reader().subtitle, c.subtitle);
    }
}

TEST_F(HeaderTest, AUtf8MusicFileNameIsFound) {
    dir.write("\xE6\xA1\x9Cx.ogg", "");
    const std::string path = dir.write("s.tja", "TITLE:t\nWAVE:\xE6\xA1\x9Cx.ogg\n");
    ASSERT_TRUE(reader().parseHeader(path));
    // The name is already UTF-8 and must reach the file system with its bytes unchanged.
    // Conversion from Shift_JIS would produce a name that does not exist.
    EXPECT_TRUE(reader().waveFound);
    EXPECT_EQ(reader().wave, dir.path() + "/\xE6\xA1\x9Cx.ogg");
    EXPECT_EQ(reader().title, "t");
}

TEST_F(HeaderTest, StopLinesOfEveryCourseLeaveTheSharedLanesAlone) {
    const std::string path = dir.write("stops.tja",
                                       "TITLE:t\nCOURSE:Easy\n#START\n1,\n#END\n"         // lines 1-5
                                       "COURSE:Hard\n#START\n1,\n#MEASURE 4\n#END\n"      // 6-10
                                       "COURSE:Oni\n#START\n1,\n1,\n#SCROLL 0\n#END\n");  // 11-16
    // The lanes are filled first, so that there is something courseStopLines could disturb.
    ASSERT_TRUE(parseBody("1111,"));
    // The raw pointer plays the part of a running game that still refers to a record. It stays
    // valid only while the lane keeps that record.
    const NoteBase* first = reader().lanes[TjaReader::LaneN].notes.front().get();
    const size_t count = reader().lanes[TjaReader::LaneN].notes.size();
    const std::array<int32_t, CourseKind::Count> stops = TjaReader::courseStopLines(path);
    // The array is indexed by course kind and holds line numbers counted from 1 at the top of the
    // file, not within the section. Hard stops at its "#MEASURE 4" and oni at its "#SCROLL 0". A
    // course that is absent or reads to its end has 0.
    EXPECT_EQ(stops, (std::array<int32_t, CourseKind::Count>{0, 0, 9, 15, 0, 0}));
    // A play may still hold pointers into the shared reader's lanes.
    ASSERT_EQ(reader().lanes[TjaReader::LaneN].notes.size(), count);
    EXPECT_EQ(reader().lanes[TjaReader::LaneN].notes.front().get(), first);
    // A file that cannot be read gives the same zeros as one without stops, so this result alone
    // cannot tell the two apart.
    EXPECT_EQ(TjaReader::courseStopLines(dir.path() + "/none.tja"),
              (std::array<int32_t, CourseKind::Count>{}));
}

TEST_F(HeaderTest, MissingMusicReplacesTitleByFileName) {
    const std::string path = dir.write("My Song.tja", "TITLE:Real\nWAVE:absent.ogg\n");
    // Missing music is not a failure to read: the call succeeds and reports it through waveFound.
    ASSERT_TRUE(reader().parseHeader(path));
    EXPECT_FALSE(reader().waveFound);
    EXPECT_EQ(reader().title, "My Song");
    // The next chart starts with the flag set again.
    dir.write("here.ogg", "");
    ASSERT_TRUE(reader().parseHeader(dir.write("b.tja", "TITLE:Other\nWAVE:here.ogg\n")));
    EXPECT_TRUE(reader().waveFound);
    EXPECT_EQ(reader().title, "Other");
}

// A chart named without a folder finds its music beside it, in the current folder.
TEST_F(HeaderTest, ChartPathWithoutFolderLooksForMusicBesideIt) {
    dir.write("song.tja", "TITLE:Real\nWAVE:song.ogg\n");
    dir.write("song.ogg", "");
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder belongs to the whole process, so the change also affects whatever runs
    // after this test.
    std::filesystem::current_path(dir.path());
    const bool read = reader().parseHeader("song.tja");
    // The folder is restored before the assertion, because a failed ASSERT leaves the function at
    // once and later tests would then run in the wrong folder.
    std::filesystem::current_path(before);
    ASSERT_TRUE(read);
    EXPECT_EQ(reader().chartDirectory, "");
    // With an empty directory no separator is added. "/song.ogg" would point to the root of the
    // file system.
    EXPECT_EQ(reader().wave, "song.ogg");
    EXPECT_TRUE(reader().waveFound);
    EXPECT_EQ(reader().title, "Real");
}

TEST_F(HeaderTest, UnreadableFileLeavesDefaults) {
    // A leftover title shows that the reader is reset even when the file cannot be opened.
    reader().title = "stale";
    EXPECT_FALSE(reader().parseHeader(dir.path() + "/none.tja"));
    EXPECT_EQ(reader().title, "");
    EXPECT_FLOAT_EQ(reader().bpm, 100.0f);
    EXPECT_FALSE(reader().parseCourse(dir.path() + "/none.tja", CourseKind::Oni));
}

TEST_F(HeaderTest, ByteOrderMarkDoesNotHideTheFirstKey) {
    const std::string path = dir.write("bom.tja", "\xEF\xBB\xBFTITLE:First\nBPM:140\n");
    ASSERT_TRUE(reader().parseHeader(path));
    // The three mark bytes come directly before "TITLE", so the key would not match if they were
    // left in the line.
    EXPECT_EQ(reader().title, "First");
    EXPECT_FLOAT_EQ(reader().bpm, 140.0f);
}

TEST_F(HeaderTest, CrlfAndTabsAreTrimmed) {
    // Whitespace is placed before a key, before a number and at the ends of lines. A carriage
    // return left on "COURSE:Hard" would make the name unknown, and the level would be stored
    // under another course.
    const std::string path = dir.write(
        "crlf.tja", "TITLE:Tabbed\t \r\n\tBPM:\t133\r\nCOURSE:Hard\r\nLEVEL:7\r\n#START\r\n10,\r\n#END\r\n");
    ASSERT_TRUE(reader().parseHeader(path));
    EXPECT_EQ(reader().title, "Tabbed");
    EXPECT_FLOAT_EQ(reader().bpm, 133.0f);
    EXPECT_EQ(reader().courses[CourseKind::Hard].level, 7);
}

TEST_F(HeaderTest, NumbersIgnoreTheUserLocale) {
    const test::CommaLocale comma;
    // The test depends on a suitable locale being installed, so it is skipped where there is none.
    if (!comma.active()) GTEST_SKIP() << "no locale with decimal commas";
    // Proves that the locale is in force: strtod stops at the point and returns 120. Without this
    // check the test could pass under a locale that uses points.
    ASSERT_DOUBLE_EQ(std::strtod("120.5", nullptr), 120.0) << "the locale should read a comma";
    // A reader that followed the locale would get 120, 0 and 1 here instead of 120.5, 0.25 and
    // 1.5.
    ASSERT_TRUE(parseBody("#SCROLL 1.5\n1,", "BPM:120.5\nOFFSET:0.25\n"));
    EXPECT_FLOAT_EQ(reader().bpm, 120.5f);
    EXPECT_FLOAT_EQ(reader().offset, 0.25f);
    EXPECT_FLOAT_EQ(reader().lanes[TjaReader::LaneN].scroll, 1.5f);
}

struct CourseCase {
    const char* value;
    int32_t before;
    int32_t kind;
};

TEST_F(HeaderTest, CourseValues) {
    // An unknown name keeps the kind set before, and so do a leading space, trailing words after a
    // name and a negative number. A number is read from the start of the value, so "5 tower" gives
    // 5, while one out of range, such as 9, gives oni.
    const CourseCase cases[] = {
        {"Oni", 0, 3},   {"ONI", 0, 3},  {"3", 0, 3},    {"Edit", 0, 4},      {"9", 1, 3},
        {"x", 2, 2},     {" Oni", 1, 1}, {"easy", 3, 0}, {"Normal", 3, 1},    {"HARD", 3, 2},
        {"tower", 3, 5}, {"-1", 2, 2},   {"0", 3, 0},    {"Oni extra", 1, 1}, {"5 tower", 1, 5},
    };
    for (const CourseCase& c : cases) {
        SCOPED_TRACE(c.value);
        // Where a change is expected the starting kind differs from the result, and where none is
        // expected it is not oni, so falling back to oni would show.
        reader().course.kind = c.before;
        EXPECT_TRUE(reader().checkCourseHeader(std::string("COURSE:") + c.value));
        EXPECT_EQ(reader().course.kind, c.kind);
    }
}

TEST_F(HeaderTest, BalloonLists) {
    // Empty entries are skipped, but an entry that is not a number counts as 0: ",x" gives a
    // single 0. Dropping it instead would move later balloons to the wrong hit counts.
    const std::pair<const char*, std::vector<int32_t>> cases[] = {{"BALLOON:5,,10", {5, 10}},
                                                                  {"BALLOON:", {}},
                                                                  {"BALLOON: 4, 8 ,12,", {4, 8, 12}},
                                                                  {"BALLOON:,x", {0}}};
    for (const auto& [line, list] : cases) {
        SCOPED_TRACE(line);
        // The 99 shows that a line replaces the list and does not append to it. An empty BALLOON
        // line therefore clears it.
        reader().course.balloons = {99};
        EXPECT_TRUE(reader().checkCourseHeader(line));
        EXPECT_EQ(reader().course.balloons, list);
    }
    // Keys that are not stored return false, which lets a caller tell them from handled ones.
    EXPECT_FALSE(reader().checkCourseHeader("STYLE:Single"));
    EXPECT_FALSE(reader().checkCourseHeader("TOTAL:100"));
}

TEST_F(HeaderTest, SummaryStoresEachSectionAndCarriesValuesOver) {
    const std::string path =
        dir.write("multi.tja",
                  "TITLE:Multi\nCOURSE:Easy\nLEVEL:2\nBALLOON:4\nSCOREINIT:300\n#START\n1,\n#END\n"
                  "COURSE:Hard\nSCOREDIFF:80\n#START\n1,\n#END\n"
                  "COURSE:Hard\nLEVEL:8\n#START\n1,\n#END\nSUBTITLE:late\n");
    ASSERT_TRUE(reader().parseHeader(path));
    const CourseInfo& easy = reader().courses[CourseKind::Easy];
    EXPECT_EQ(easy.kind, CourseKind::Easy);
    EXPECT_EQ(easy.level, 2);
    EXPECT_EQ(easy.balloons, std::vector<int32_t>{4});
    // Hard inherits level, balloons and scoreInit from above; the later Hard section wins.
    const CourseInfo& hard = reader().courses[CourseKind::Hard];
    // The first hard section had only the inherited level 2; the second one sets 8 and replaces
    // it.
    EXPECT_EQ(hard.level, 8);
    EXPECT_EQ(hard.scoreInit, 300);
    // This comes from the first hard section, since the second has no SCOREDIFF. Values carry over
    // between sections of the same course as well.
    EXPECT_EQ(hard.scoreDiff, 80);
    EXPECT_EQ(hard.balloons, std::vector<int32_t>{4});
    // Values carry over to sections that exist. A course without a section keeps its defaults.
    EXPECT_EQ(reader().courses[CourseKind::Oni].level, 0);
    EXPECT_EQ(reader().subtitle, "late");
}

// Everything the header summary gives, as one text to compare.
std::string summaryOf(const TjaReader& r) {
    // Separators keep neighbouring numbers from running together, so 1 and 23 cannot look like 12
    // and 3. Floats print with six significant digits, and a smaller difference would not show.
    std::ostringstream out;
    out << r.title << '|' << r.subtitle << '|' << r.wave << '|' << r.waveFound << '|' << r.bpm << '|'
        << r.offset << '|' << r.demoStart << '|' << r.songVol << '|' << r.seVol;
    for (const CourseInfo& c : r.courses) {
        out << '|' << c.kind << ',' << c.level << ',' << c.scoreInit << ',' << c.scoreDiff << ':';
        for (int32_t hits : c.balloons) out << hits << ' ';
    }
    return out.str();
}

TEST_F(HeaderTest, SummaryOfTheWholeTextAgreesWithTheSplitLines) {
    // The whole-text summary passes note lines many bytes at a step: keys, indentation and "#END"
    // at every place in such a step, and at the very end, must count as in the split lines.
    const std::string body =
        "TITLE:Shifted\n1010,\n\tLEVEL:4\n#START\n \r\v\fCOURSE:Hard\n#GOGOSTART\n  #END\n"
        "\r\n\n//TITLE:comment\nSUBTITLE:sub//cut\n2,\nBALLOON:3,4\n#ENDING\nLEVEL:7\n"
        "22222222222222222222222222222222,\n COURSE:Easy\nSCOREINIT:12\n\xE3\x81\x82\nSUBTITLE:a/b \t/\n"
        "TITLE:last \t//x//\r\n#END";
    // Each pass puts one more byte in front of the text, which moves every key and command by one
    // place. Forty passes cover each offset within a step of up to 40 bytes.
    for (size_t shift = 0; shift < 40; ++shift) {
        SCOPED_TRACE(shift);
        // Odd shifts end the file directly on "#END" and even ones add a newline, so both endings
        // are tried.
        const std::string text = std::string(shift, '1') + "\n" + body + (shift % 2 ? "" : "\n");
        const std::string path = dir.write("shift.tja", text);
        ASSERT_TRUE(reader().parseHeader(path));
        // The summary has to be saved as text here, because the next parse overwrites the same
        // reader.
        const std::string whole = summaryOf(reader());
        ChartFile file;
        ASSERT_TRUE(file.open(path));
        ASSERT_TRUE(reader().parseHeader(path, file));
        EXPECT_EQ(whole, summaryOf(reader()));
        // Fixed values guard against both routes agreeing on a wrong answer. LEVEL:7 stands below
        // the indented "#END" that closes the hard section, so hard keeps 4.
        EXPECT_EQ(reader().courses[CourseKind::Hard].level, 4);
        EXPECT_EQ(reader().courses[CourseKind::Easy].scoreInit, 12);
    }
}

TEST_F(HeaderTest, SectionWithoutCourseLineIsOni) {
    ASSERT_TRUE(parseBody("1,", "LEVEL:9\n"));
    // No line sets the course, so the kind is the one the reader is reset to.
    EXPECT_EQ(reader().course.kind, CourseKind::Oni);
    EXPECT_EQ(reader().course.level, 9);
    EXPECT_FALSE(reader().parseCourse(dir.path() + "/chart.tja", CourseKind::Easy));
    EXPECT_FALSE(reader().courseFound);
}

TEST_F(HeaderTest, CoursePlaysTheFirstMatchingSectionWithValuesUpToItsEnd) {
    const std::string path = dir.write("two.tja",
                                       "BPM:120\nCOURSE:Hard\nLEVEL:5\nBALLOON:3\n#START\n1,\n#END\n"
                                       "COURSE:Hard\nLEVEL:6\n#START\n2,\n#END\nLEVEL:10\n");
    ASSERT_TRUE(reader().parseCourse(path, CourseKind::Hard));
    // The first hard section starts with a don and the second with a katsu, so the kind of the
    // note tells which one was played.
    EXPECT_EQ(notesOf()[0]->kind, NoteKind::Don);
    // Neither the 6 of the second section nor the 10 at the end of the file may replace the level
    // that stood when the first section closed.
    EXPECT_EQ(reader().course.level, 5);
    EXPECT_EQ(reader().course.balloons, std::vector<int32_t>{3});
}

TEST_F(HeaderTest, SectionWithoutCourseLineDoesNotStandInForALaterCourse) {
    // The first section has no COURSE line (oni); choosing hard must play the hard notes.
    const std::string path = dir.write("order.tja",
                                       "BPM:120\nLEVEL:9\n#START\n1111,\n#END\n"
                                       "COURSE:Hard\nLEVEL:6\n#START\n22,\n#END\n");
    ASSERT_TRUE(reader().parseCourse(path, CourseKind::Hard));
    // The unlabelled section has four notes and the hard one two, so the count already shows which
    // was taken.
    ASSERT_EQ(notesOf().size(), 2u);
    EXPECT_EQ(notesOf()[0]->kind, NoteKind::Katsu);
    EXPECT_EQ(reader().course.kind, CourseKind::Hard);
    EXPECT_EQ(reader().course.level, 6);
    ASSERT_TRUE(reader().parseCourse(path, CourseKind::Oni));
    EXPECT_EQ(notesOf().size(), 4u);
    // Reading oni after hard has to bring back 9. A 6 would mean that the later section, or the
    // previous parse, had leaked in.
    EXPECT_EQ(reader().course.level, 9);
}

TEST_F(HeaderTest, PlayReadsHeaderKeysOnlyAboveTheFirstStart) {
    const std::string path = dir.write("late.tja", "TITLE:Top\nCOURSE:Oni\n#START\n1,\n#END\nTITLE:Below\n");
    ASSERT_TRUE(reader().parseCourse(path, CourseKind::Oni));
    // The lower TITLE is beyond the first "#START", so it does not reach a course that is played.
    EXPECT_EQ(reader().title, "Top");
    ASSERT_TRUE(reader().parseHeader(path));
    EXPECT_EQ(reader().title, "Below");
}

TEST_F(HeaderTest, CoursesReadAfterTheSummaryOfTheSameLinesAreAsWhenReadAlone) {
    // Header keys below the first "#START", a section closed above it and a missing music file
    // change the summary but none of the courses.
    const std::string path = dir.write("kept.tja",
                                       "TITLE:Top\nWAVE:missing.ogg\nCOURSE:Easy\nLEVEL:1\n#END\n"
                                       "COURSE:Hard\nBALLOON:4\n#START\n1,\n#END\nSUBTITLE:late\nBPM:200\n"
                                       "COURSE:Oni\n#START\n2,\n#END\n");
    // A copy by value, since both reads go through the same reader and the second would change
    // anything held by reference.
    struct Read {
        bool parsed, found, waveFound;
        std::string title, subtitle, wave;
        float bpm;
        int32_t kind, level, summaryLevel;
        std::vector<int32_t> balloons;
        size_t records;
        // The comparison covers every member. The lambda below fills them by position, so a new
        // member needs its value at the same place there.
        bool operator==(const Read&) const = default;
    };
    // The parse is passed as an argument, so it has finished before the body looks at the reader.
    const auto read = [](bool parsed) {
        const TjaReader& r = reader();
        return Read{parsed,
                    r.courseFound,
                    r.waveFound,
                    r.title,
                    r.subtitle,
                    r.wave,
                    r.bpm,
                    r.course.kind,
                    r.course.level,
                    r.courses[CourseKind::Easy].level,
                    r.course.balloons,
                    r.lanes[TjaReader::LaneN].notes.size()};
    };
    ChartFile file;
    ASSERT_TRUE(file.open(path));
    ASSERT_TRUE(reader().parseHeader(path, file));
    // Confirms that the summary really left something behind to get in the way: the missing music
    // has replaced "Top" with the file name.
    EXPECT_EQ(reader().title, "kept");
    // Kinds without a section are included, where both reads have to fail in the same way. Only
    // kind 0 directly follows the summary; the later ones follow a read of another course, so
    // leftovers from that would show too.
    for (int32_t kind = 0; kind < CourseKind::Count; ++kind) {
        const Read afterSummary = read(reader().parseCourse(path, file, kind));
        const Read alone = read(reader().parseCourse(path, kind));
        EXPECT_EQ(afterSummary, alone) << kind;
    }
}

TEST_F(HeaderTest, SectionNotClosedByEndIsNotFound) {
    // A section counts once its "#END" is reached. The notes before the end of the file are not
    // handed out as a partial course.
    EXPECT_FALSE(reader().parseCourse(dir.write("open.tja", "COURSE:Oni\n#START\n1,\n"), CourseKind::Oni));
    EXPECT_TRUE(reader().lanes[TjaReader::LaneN].notes.empty());
}

TEST_F(HeaderTest, LongPhysicalLinesAreReadWhole) {
    // Cut after 1,022 bytes, each tail below would be a line of its own: a tempo, or notes.
    const std::string path = dir.write("long.tja", "SUBTITLE:" + std::string(1013, 'a') + "BPM:999\n");
    ASSERT_TRUE(reader().parseHeader(path));
    EXPECT_EQ(reader().subtitle, std::string(1013, 'a') + "BPM:999");
    EXPECT_EQ(reader().bpm, 100.0f);

    // Both beginnings are 1,022 bytes long: 7 + 1015 and 4 + 1018. The "1111," behind them is
    // lyric text in one case and a comment in the other, so it must not add notes.
    const std::string tails[] = {"#LYRIC " + std::string(1015, 'x') + "1111,",
                                 "1,//" + std::string(1018, ' ') + "1111,"};
    for (const std::string& line : tails) {
        // The first eight characters are enough to tell the lines apart, and they keep a thousand
        // fillers out of the failure message.
        SCOPED_TRACE(line.substr(0, 8));
        ASSERT_TRUE(parseBody(line + "\n2,"));
        // The comment line has a real don before its "//", which makes two notes with the katsu
        // below. The lyric line has none, which leaves the katsu alone.
        EXPECT_EQ(notesOf().size(), line[0] == '1' ? 2u : 1u);
        EXPECT_EQ(reader().lanes[TjaReader::LaneN].hitNoteCount, line[0] == '1' ? 2 : 1);
    }
}

TEST_F(HeaderTest, PiecesOfLongLinesKeepLineNumbers) {
    // A bar line of `zeros` rests and its comma, then a refused command on physical line 5.
    for (size_t zeros : {1020u, 1021u, 1022u, 5000u}) {
        // With its comma the bar line is 1021, 1022, 1023 or 5001 bytes long: just under the 1,022
        // mark, on it, just over it, and several times past it.
        SCOPED_TRACE(zeros);
        EXPECT_FALSE(parseBody(std::string(zeros, '0') + ",\n#SCROLL 0\n1,"));
        EXPECT_EQ(reader().stopLineNumber, 5);
        // Reading stops at the refused command, so the don below it is not added.
        EXPECT_EQ(notesOf().size(), 0u);
        // The pieces form one bar: one bar line, one bar's length.
        EXPECT_EQ(recordsOf().size(), 1u);
        // One bar is 4 beats of 500 ms. A second bar, opened by a stray piece, would make it 4000.
        EXPECT_NEAR(reader().lanes[TjaReader::LaneN].time, 2000.0, 1e-6);
    }
}

TEST_F(HeaderTest, ChartsOverSixteenMegabytesAreRefusedUnread) {
    // Sparse files: the limit itself is read, one byte more is not.
    const std::string limit = dir.write("limit.tja", "");
    // Growing a file this way fills it with zero bytes, so the accepted chart has no header keys
    // at all and still counts as read.
    std::filesystem::resize_file(limit, ChartFile::kMaxBytes);
    const std::string over = dir.write("over.tja", "");
    std::filesystem::resize_file(over, ChartFile::kMaxBytes + 1);
    EXPECT_TRUE(reader().parseHeader(limit));
    // The reason belongs to the latest read, so it is checked before the next file is tried.
    EXPECT_EQ(reader().readFailure, engine::ReadFailure::None);
    EXPECT_FALSE(reader().parseHeader(over));
    EXPECT_EQ(reader().readFailure, engine::ReadFailure::TooLarge);
    EXPECT_FALSE(reader().parseCourse(over, CourseKind::Oni));
    EXPECT_EQ(reader().readFailure, engine::ReadFailure::TooLarge);
    // No line was reached, so there is no stop line to report. The reason is found in readFailure
    // instead.
    EXPECT_EQ(reader().stopLineNumber, 0);
}

TEST_F(HeaderTest, ClearingTwiceIsHarmless) {
    ASSERT_TRUE(parseBody("1111,"));
    reader().clear();
    // The second call meets lanes that are already empty.
    reader().clear();
    for (const ParseData& lane : reader().lanes) EXPECT_TRUE(lane.notes.empty());
    EXPECT_EQ(reader().course.kind, CourseKind::Oni);
    // The flag starts out true, so a chart without a WAVE line is not treated as one whose music
    // is missing.
    EXPECT_TRUE(reader().waveFound);
}

}  // namespace
