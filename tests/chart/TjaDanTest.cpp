// Dan courses: songs split at "#NEXTSONG", course-wide and per-song exams, each song's music.

#include <algorithm>

#include "chart/ChartFixture.h"

namespace {

// An oni course, a dan course of three songs and an easy course after it. The first song
// changes tempo, measure and go-go; every song must still start from the course's values.
const char* const kChart =
    "TITLE:Dan Test\nBPM:120\nOFFSET:0.5\nWAVE:header.ogg\n"
    "COURSE:Oni\nLEVEL:8\n#START\n1111,\n#END\n"
    "COURSE:Dan\nLEVEL:10\nSCOREINIT:900\nSCOREDIFF:90\nBALLOON:4,6\n"
    "EXAM1:g,98,100,m\nEXAM2:jb,20,10,l\n"
    "#START\n"
    "#NEXTSONG First,One sub,Pops,first.ogg,1000,100,7,Oni\n"
    "EXAM3:c,50,80,m\n"
    "#BPMCHANGE 240\n#MEASURE 3/4\n#GOGOSTART\n1210,\n7008,\n"
    "#NEXTSONG Second,,Rock,second.ogg,,\n"
    "3000,\n"
    "#NEXTSONG Third,Three sub,Anime,missing.ogg,2000,200\n"
    "EXAM3:a,90,95,m\n"
    "20,\n7008,\n"
    "#END\n"
    "COURSE:Easy\nLEVEL:2\n#START\n1,\n#END\n";

}  // namespace

// Each test starts with a freshly written three-song dan course between two ordinary courses,
// parses it through the shared reader and then inspects what the reader holds. parseCourse fills
// the song list and the lane, while parseHeader fills the per-course summary. Each parse
// overwrites the reader, so a test has to check one result before it asks for the next.
class TjaDanTest : public ChartTest {
  protected:
    void SetUp() override {
        // The override hides the base version, so the base setup has to be called explicitly,
        // before the directory is used.
        ChartTest::SetUp();
        // Empty files are enough, because the tests check whether the music exists and not what it
        // contains. missing.ogg is left out on purpose, so that the third song has no music.
        for (const char* music : {"header.ogg", "first.ogg", "second.ogg"}) dir.write(music, "");
        path = dir.write("dan.tja", kChart);
    }
    std::string path;
};

TEST_F(TjaDanTest, DanIsCourseKindSixByNameOrNumber) {
    // The second argument is the fallback. It is oni here, so a result of dan must come from the
    // text itself.
    EXPECT_EQ(TjaReader::courseKindOf("Dan", CourseKind::Oni), CourseKind::Dan);
    EXPECT_EQ(TjaReader::courseKindOf("DAN", CourseKind::Oni), CourseKind::Dan);
    EXPECT_EQ(TjaReader::courseKindOf("6", CourseKind::Oni), CourseKind::Dan);
    // A number past the last kind gives oni and not the fallback. Hard is passed so that the two
    // outcomes can be told apart.
    EXPECT_EQ(TjaReader::courseKindOf("7", CourseKind::Hard), CourseKind::Oni);
}

TEST_F(TjaDanTest, TheBodySplitsIntoSongsWithTheirOwnTextsMusicAndScoreValues) {
    ASSERT_TRUE(reader().parseCourse(path, CourseKind::Dan));
    const std::vector<DanSong>& songs = reader().songs;
    // This has to stop the test on failure, since the lines below index three songs.
    ASSERT_EQ(songs.size(), 3u);
    EXPECT_EQ(songs[0].title, "First");
    EXPECT_EQ(songs[0].subtitle, "One sub");
    EXPECT_EQ(songs[0].genre, "Pops");
    // The name in the "#NEXTSONG" line is joined to the chart's own directory.
    EXPECT_EQ(songs[0].wave, dir.path() + "/first.ogg");
    EXPECT_TRUE(songs[0].waveFound);
    EXPECT_EQ(songs[0].scoreInit, 1000);
    EXPECT_EQ(songs[0].scoreDiff, 100);
    EXPECT_EQ(songs[0].level, 7);
    EXPECT_EQ(songs[0].kind, CourseKind::Oni);
    // Empty score fields take the course's values; LEVEL and COURSE may be left out.
    EXPECT_EQ(songs[1].subtitle, "");
    // The second song ends in ",," and so has no score values. It gets 900 and 90 from SCOREINIT
    // and SCOREDIFF, not the 1000 and 100 of the song before it.
    EXPECT_EQ(songs[1].scoreInit, 900);
    EXPECT_EQ(songs[1].scoreDiff, 90);
    // A level left out reads as 0 and a course left out as -1. Kind 0 is a real course (easy), so
    // it could not mean "none".
    EXPECT_EQ(songs[1].level, 0);
    EXPECT_EQ(songs[1].kind, -1);
    EXPECT_TRUE(songs[1].waveFound);
    EXPECT_EQ(songs[2].scoreInit, 2000);
    EXPECT_FALSE(songs[2].waveFound);
    // The full path is kept even when the file does not exist; waveFound alone tells the two cases
    // apart.
    EXPECT_EQ(songs[2].wave, dir.path() + "/missing.ogg");

    // "1210," gives three hits. The balloon and its end in "7008," add nothing to the count, here
    // or in the third song.
    EXPECT_EQ(songs[0].hitNoteCount, 3);
    EXPECT_EQ(songs[1].hitNoteCount, 1);
    EXPECT_EQ(songs[2].hitNoteCount, 1);
    // The lane counts the whole course: 3 + 1 + 1 = 5.
    EXPECT_EQ(reader().lanes[TjaReader::LaneN].hitNoteCount, 5);
}

TEST_F(TjaDanTest, EverySongStartsFromTheCourseStartValues) {
    ASSERT_TRUE(reader().parseCourse(path, CourseKind::Dan));
    const std::vector<DanSong>& songs = reader().songs;
    ASSERT_EQ(songs.size(), 3u);
    // A song's list also holds records that are not notes to play, such as bar lines, so the first
    // element will not do. The result of the search is dereferenced without a check, so each song
    // passed in must contain a playable note.
    auto firstNote = [](const DanSong& song) {
        return *std::find_if(song.notes.begin(), song.notes.end(),
                             [](const NotePtr& note) { return NoteKind::isPlayable(note->kind); });
    };
    // The first song's tempo, measure and go-go do not reach the second: its big don stands at
    // −OFFSET at 120 BPM outside go-go, and its bar lasts 4 beats.
    const NotePtr first = firstNote(songs[0]);
    // OFFSET:0.5 puts the start of the song at -0.5 s. The commands stand above the first bar, so
    // they already apply to this note.
    EXPECT_FLOAT_EQ(first->time, -500.0f);
    EXPECT_FLOAT_EQ(first->bpm, 240.0f);
    EXPECT_TRUE(first->gogo);
    const NotePtr second = firstNote(songs[1]);
    EXPECT_EQ(second->kind, NoteKind::BigDon);
    // The clock restarts as well. The first song has two bars of 3 beats at 250 ms, 1500 ms in
    // all, so a running clock would give 1000 here.
    EXPECT_FLOAT_EQ(second->time, -500.0f);
    EXPECT_FLOAT_EQ(second->bpm, 120.0f);
    EXPECT_FALSE(second->gogo);
    // The third song's katsu is followed by a rest in a 4-beat bar of 2: its balloon takes the
    // course's second BALLOON entry two seconds later.
    const NoteBase* balloon = nullptr;
    for (const NotePtr& note : songs[2].notes)
        if (note->kind == NoteKind::Balloon) balloon = note.get();
    // The pointer is used below, so a missing balloon has to end the test here.
    ASSERT_NE(balloon, nullptr);
    // One bar of 4 beats at 500 ms is 2000 ms, and -500 + 2000 = 1500.
    EXPECT_FLOAT_EQ(balloon->time, 1500.0f);
    // The cast relies on the kind checked in the loop. Unlike tempo and time, the place in the
    // BALLOON list runs on between songs: the first song's balloon used up 4, which leaves 6.
    EXPECT_EQ(static_cast<const NoteBalloon*>(balloon)->hitCount, 6);
}

TEST_F(TjaDanTest, EachSongMarksItsOwnLastNoteAndTheLaneKeepsOne) {
    ASSERT_TRUE(reader().parseCourse(path, CourseKind::Dan));
    for (const DanSong& song : reader().songs) {
        std::vector<int32_t> marked;
        for (const NotePtr& note : song.notes)
            if (note->last) marked.push_back(note->kind);
        // Searching backwards gives the last playable note whatever records follow it.
        const auto lastPlayable =
            std::find_if(song.notes.rbegin(), song.notes.rend(),
                         [](const NotePtr& note) { return NoteKind::isPlayable(note->kind); });
        // The count is checked as well as the place, because a mark left on an earlier note would
        // otherwise go unnoticed.
        ASSERT_EQ(marked.size(), 1u) << song.title;
        EXPECT_TRUE((*lastPlayable)->last) << song.title;
    }
    const NoteList& lane = reader().lanes[TjaReader::LaneN].notes;
    // The three songs carry three marks between them, but the lane as a whole has a single end.
    EXPECT_EQ(std::count_if(lane.begin(), lane.end(), [](const NotePtr& note) { return note->last; }), 1);
}

TEST_F(TjaDanTest, CourseWideExamsComeFromTheHeaderAndSongExamsFromTheirSong) {
    ASSERT_TRUE(reader().parseCourse(path, CourseKind::Dan));
    const std::vector<Exam>& course = reader().course.exams;
    // EXAM1 and EXAM2 stand above "#START". A list of three or four would mean that song exams had
    // leaked into the course.
    ASSERT_EQ(course.size(), 2u) << "the songs' EXAM3 lines are not the course's";
    EXPECT_EQ(course[0].type, ExamType::Gauge);
    EXPECT_EQ(course[0].red, 98.0);
    EXPECT_EQ(course[0].gold, 100.0);
    EXPECT_EQ(course[0].range, ExamRange::AtLeast);
    EXPECT_EQ(course[1].type, ExamType::Bad);
    EXPECT_EQ(course[1].range, ExamRange::LessThan);
    const std::vector<DanSong>& songs = reader().songs;
    ASSERT_EQ(songs.size(), 3u);
    // An exam line belongs to the "#NEXTSONG" above it, so both EXAM3 lines can exist side by
    // side.
    ASSERT_EQ(songs[0].exams.size(), 1u);
    EXPECT_EQ(songs[0].exams[0].type, ExamType::Combo);
    EXPECT_EQ(songs[0].exams[0].gold, 80.0);
    // The second song has no exam line and does not inherit the first song's combo exam.
    EXPECT_TRUE(songs[1].exams.empty());
    ASSERT_EQ(songs[2].exams.size(), 1u);
    EXPECT_EQ(songs[2].exams[0].type, ExamType::Accuracy);
    // The exam lines are no notes: the songs hold the notes counted above and no more.
    EXPECT_EQ(songs[2].hitNoteCount, 1);
}

TEST_F(TjaDanTest, TheCoursesBesideTheDanCourseReadAsBefore) {
    ASSERT_TRUE(reader().parseCourse(path, CourseKind::Oni));
    // An ordinary course has no songs, even though the same file holds a dan course.
    EXPECT_TRUE(reader().songs.empty());
    EXPECT_EQ(reader().lanes[TjaReader::LaneN].hitNoteCount, 4);
    EXPECT_EQ(reader().course.level, 8);
    ASSERT_TRUE(reader().parseCourse(path, CourseKind::Easy));
    EXPECT_EQ(reader().lanes[TjaReader::LaneN].hitNoteCount, 1);
    EXPECT_EQ(reader().course.level, 2);

    // The library's summary: every course's level and the dan course's song count.
    ASSERT_TRUE(reader().parseHeader(path));
    EXPECT_EQ(reader().courses[CourseKind::Oni].level, 8);
    EXPECT_EQ(reader().courses[CourseKind::Dan].level, 10);
    EXPECT_EQ(reader().courses[CourseKind::Dan].songCount, 3);
    EXPECT_EQ(reader().courses[CourseKind::Easy].level, 2);
    // The song count does not carry over to the section after the dan course, although values such
    // as LEVEL do when a section leaves them out.
    EXPECT_EQ(reader().courses[CourseKind::Easy].songCount, 0);
    ChartFile file;
    ASSERT_TRUE(file.open(path));
    // The same summary is read again from an already opened file, and both ways have to agree.
    ASSERT_TRUE(reader().parseHeader(path, file));
    EXPECT_EQ(reader().courses[CourseKind::Dan].songCount, 3);
    EXPECT_EQ(reader().courses[CourseKind::Dan].exams.size(), 2u);
}

TEST_F(TjaDanTest, BarsBeforeTheFirstNextSongAreASongOfTheHeader) {
    const std::string chart =
        dir.write("lead.tja",
                  "TITLE:Lead\nSUBTITLE:Lead sub\nWAVE:header.ogg\nCOURSE:6\nLEVEL:3\n"
                  "SCOREINIT:500\n#START\n11,\n#NEXTSONG Next,,,first.ogg,1,2\n1,\n#END\n");
    ASSERT_TRUE(reader().parseCourse(chart, CourseKind::Dan));
    // The two notes above "#NEXTSONG" make a song of their own. In kChart nothing precedes the
    // first "#NEXTSONG", and no empty song appears.
    ASSERT_EQ(reader().songs.size(), 2u);
    EXPECT_EQ(reader().songs[0].title, "Lead");
    EXPECT_EQ(reader().songs[0].wave, dir.path() + "/header.ogg");
    EXPECT_TRUE(reader().songs[0].waveFound);
    // The lead song takes its score value from the header, just as a song with empty score fields
    // does.
    EXPECT_EQ(reader().songs[0].scoreInit, 500);
    EXPECT_EQ(reader().songs[0].hitNoteCount, 2);
    EXPECT_EQ(reader().songs[1].title, "Next");
    EXPECT_EQ(reader().songs[1].hitNoteCount, 1);
}

TEST_F(TjaDanTest, ExamLinesReadTheirTypeMarksAndRange) {
    struct Case {
        const char* line;
        bool read;
        int number;
        ExamType type;
        double red, gold;
        ExamRange range;
    };
    // Type and range letters work in either case, and spaces around fields are dropped. When gold
    // is left out it equals red, so "g,80" gives 80 and 80. An unknown type or range refuses the
    // line, as does a number that is 0, empty or not numeric. Rows that expect a refusal leave
    // their other members zeroed.
    const Case cases[] = {
        {"EXAM1:g,98,100,m", true, 1, ExamType::Gauge, 98, 100, ExamRange::AtLeast},
        {"EXAM2:JP,1200,1300,M", true, 2, ExamType::Great, 1200, 1300, ExamRange::AtLeast},
        {"EXAM3:jg,30,10,l", true, 3, ExamType::Good, 30, 10, ExamRange::LessThan},
        {"EXAM4: jb , 5 , 1 , l", true, 4, ExamType::Bad, 5, 1, ExamRange::LessThan},
        {"EXAM5:s,900000,1000000,m", true, 5, ExamType::Score, 900000, 1000000, ExamRange::AtLeast},
        {"EXAM6:r,100,150,m", true, 6, ExamType::Roll, 100, 150, ExamRange::AtLeast},
        {"EXAM7:h,1500,1600,m", true, 7, ExamType::Hits, 1500, 1600, ExamRange::AtLeast},
        {"EXAM8:c,300,400,m", true, 8, ExamType::Combo, 300, 400, ExamRange::AtLeast},
        {"EXAM12:a,95.5,98,m", true, 12, ExamType::Accuracy, 95.5, 98, ExamRange::AtLeast},
        {"EXAM1:g,80", true, 1, ExamType::Gauge, 80, 80, ExamRange::AtLeast},  // gold and range left out
        {"EXAM1:x,1,2,m", false},
        {"EXAM1:g,1,2,q", false},
        {"EXAM0:g,1,2,m", false},
        {"EXAM:g,1,2,m", false},
        {"EXAMA:g,1,2,m", false},
    };
    for (const Case& c : cases) {
        const std::optional<Exam> exam = parseExamLine(c.line);
        ASSERT_EQ(exam.has_value(), c.read) << c.line;
        // A refused line has no exam to compare, and dereferencing the empty optional would be
        // undefined.
        if (!exam) continue;
        EXPECT_EQ(exam->number, c.number) << c.line;
        EXPECT_EQ(exam->type, c.type) << c.line;
        EXPECT_EQ(exam->red, c.red) << c.line;
        EXPECT_EQ(exam->gold, c.gold) << c.line;
        EXPECT_EQ(exam->range, c.range) << c.line;
    }
}
