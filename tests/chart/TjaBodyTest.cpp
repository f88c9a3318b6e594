// Bars, notes, lane commands and timing of a course body.

#include <bit>
#include <cmath>
#include <sstream>

#include "ChartFixture.h"

namespace {

// One expected record; negative optional fields are not compared.
struct Expected {
    // Kinds are compared as plain numbers. For the characters 1 to 9 the kind equals the digit;
    // among the markers, 10 is a section, 13 a level hold and 15 a bar line.
    int32_t kind;
    float time;
    // The optional fields are filled by position, so a row that wants hitCount must also give
    // endTime. Set them just for rolls, balloons and potatoes: expectNotes picks its unchecked
    // downcasts by these values, not by the record's kind.
    float endTime = -1.0f;
    int32_t hitCount = -1;
    float bonusTime = -1.0f;
};

// One row of a table-driven test. The header text comes before the body here, while parseBody
// takes the body first.
struct BodyCase {
    const char* name;
    const char* header;
    const char* body;
    std::vector<Expected> notes;  // records of lane N without bar lines
};

// The size check is fatal because the loop indexes both lists by the same counter. A fatal
// assertion leaves just this helper, so the caller's loop still goes on to its next case. Times
// are in milliseconds and may differ by 0.01.
void expectNotes(const std::vector<const NoteBase*>& notes, const std::vector<Expected>& expected) {
    ASSERT_EQ(notes.size(), expected.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        const Expected& e = expected[i];
        EXPECT_EQ(notes[i]->kind, e.kind);
        EXPECT_NEAR(notes[i]->time, e.time, 0.01);
        if (e.endTime >= 0) {
            // static_cast does no check at run time: a row with an endTime for a plain note would
            // read a member that the object does not have.
            EXPECT_NEAR(static_cast<const NoteYellow*>(notes[i])->endTime, e.endTime, 0.01);
        }
        if (e.hitCount >= 0) {
            EXPECT_EQ(static_cast<const NoteBalloon*>(notes[i])->hitCount, e.hitCount);
        }
        if (e.bonusTime >= 0) {
            EXPECT_NEAR(static_cast<const NoteBalloon*>(notes[i])->bonusTime, e.bonusTime, 0.01);
        }
    }
}

class BodyTest : public ChartTest {};

TEST_F(BodyTest, NotesAndTiming) {
    const float sixth = 4000.0f / 6;  // one of six characters of a 4/4 bar at BPM 60
    // At BPM 120 a beat is 500 ms and a 4/4 bar 2000 ms, shared equally by the characters of the
    // bar. In the tempo change inside a bar, each of three characters takes a third: 666.667 ms at
    // BPM 120, then 333.333 ms at 240, so the notes fall at 0, 666.667 and 1000. A leading zero
    // means octal, so 010/4.0 is 8/4 and lasts 4000 ms. A and B give kinds 3 and 4; C and F use up
    // a step without leaving a record.
    const BodyCase cases[] = {
        {"one note per bar", "BPM:120\n", "1000,\n1,", {{1, 0}, {1, 2000}}},
        {"characters 250 ms apart", "BPM:120\n", "10101010,", {{1, 0}, {1, 500}, {1, 1000}, {1, 1500}}},
        {"empty bar lasts four beats", "BPM:120\n", ",\n1,", {{1, 2000}}},
        {"spaces take no time", "BPM:120\n", "1 0\t1 0,", {{1, 0}, {1, 1000}}},
        {"bar over several lines", "BPM:120\n", "10\n10,\n1,", {{1, 0}, {1, 1000}, {1, 2000}}},
        {"measure 3/4", "BPM:120\n", "#MEASURE 3/4\n1,\n1,", {{1, 0}, {1, 1500}}},
        {"measure in hexadecimal and octal", "BPM:120\n", "#MEASURE 0x3/04\n1,\n1,", {{1, 0}, {1, 1500}}},
        {"measure with decimal fractions", "BPM:120\n", "#MEASURE 4.5/4\n1,\n1,", {{1, 0}, {1, 2250}}},
        {"measure below one beat", "BPM:120\n", "#MEASURE 0.5/4.0\n1,\n1,", {{1, 0}, {1, 250}}},
        {"octal keeps its base beside a decimal",
         "BPM:120\n",
         "#MEASURE 010/4.0\n1,\n1,",
         {{1, 0}, {1, 4000}}},
        {"measure inside a bar rules the whole bar",
         "BPM:120\n",
         "10\n#MEASURE 2/4\n10,\n1,",
         {{1, 0}, {1, 500}, {1, 1000}}},
        {"tempo change inside a bar",
         "BPM:120\n",
         "1\n#BPMCHANGE 240\n11,",
         {{1, 0}, {1, 666.667f}, {1, 1000}}},
        {"tempo change between bars",
         "BPM:120\n",
         "1,\n#BPMCHANGE 60\n1,\n1,",
         {{1, 0}, {1, 2000}, {1, 6000}}},
        {"delay", "BPM:120\n", "1,\n#DELAY 0.5\n1,\n#DELAY -1\n1,", {{1, 0}, {1, 2500}, {1, 3500}}},
        {"delay inside a bar", "BPM:120\n", "10\n#DELAY 1\n10,\n1,", {{1, 0}, {1, 2000}, {1, 3000}}},
        {"markers", "BPM:120\n", "#LEVELHOLD\n1,\n#SECTION\n1,", {{13, 0}, {1, 0}, {10, 2000}, {1, 2000}}},
        {"offset", "BPM:120\nOFFSET:1.5\n", "1,", {{1, -1500}}},
        {"every comma ends a bar",
         "BPM:120\n",
         "1010,2020,\n10,20\n20,",
         {{1, 0}, {1, 1000}, {2, 2000}, {2, 3000}, {1, 4000}, {2, 6000}, {2, 7000}}},
        {"characters after a comma", "BPM:120\n", "1,2222", {{1, 0}}},
        {"letters take a step",
         "BPM:120\n",
         "1FF1,\nAB0C,\n2FFFFF,\n1,",
         {{1, 0}, {1, 1500}, {3, 2000}, {4, 2500}, {2, 4000}, {1, 6000}}},
        {"other players' commands are ignored",
         "BPM:120\n",
         "#LYRIC 2 lines\n1\n#SENOTECHANGE 3\n1,\n#NEXTSONG a,b,120,3\n1,",
         {{1, 0}, {1, 1000}, {1, 2000}}},
        {"roll to the end mark", "BPM:60\n", "500008,", {{5, 0, 5 * sixth}}},
        {"big roll over two bars", "BPM:120\n", "6000,\n0080,", {{6, 0, 3000}}},
        {"roll closed by a note", "BPM:120\n", "5551,", {{5, 0, 1500}, {1, 1500}}},
        {"roll closed by a letter", "BPM:120\n", "5A,", {{5, 0, 1000}, {3, 1000}}},
        {"stray end mark", "BPM:120\n", "8,", {{8, 0}}},
        {"balloon from the list", "BPM:120\nBALLOON:10\n", "7000,\n8000,", {{7, 0, 2000, 10, 0}}},
        {"balloon list exhausted",
         "BPM:120\nBALLOON:10\n",
         "7800,\n7800,",
         {{7, 0, 500, 10}, {7, 2000, 2500, 5}}},
        {"potato bonus at the midpoint", "BPM:60\n", "900008,", {{9, 0, 5 * sixth, 5, 2.5f * sixth}}},
        {"potato bonus at a second 9", "BPM:60\n", "909008,", {{9, 0, 5 * sixth, 5, 2 * sixth}}},
        {"7 and 9 never close a potato", "BPM:60\n", "970000,\n8,", {{9, 0, 4000, 5, sixth}}},
        {"balloon ends, roll opens", "BPM:120\n", "75008,", {{7, 0, 400, 5}, {5, 400, 1600}}},
    };
    // Long notes end at the time of the character that closes them. In "75008," a character lasts
    // 400 ms, so the 5 ends the balloon at 400 and the 8 ends the roll at 1600. A balloon or
    // potato that finds no number left in the BALLOON list needs 5 hits. The potato's bonus time
    // is halfway to its end, 2.5 sixths in "900008,", unless a second 9 names it, as at 2 sixths
    // in "909008,".
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused body ends the whole test here, since records of a half-read chart would make
        // the comparison below meaningless.
        ASSERT_TRUE(parseBody(c.body, c.header));
        expectNotes(notesOf(), c.notes);
    }
}

// Record order and index order differ. A note on the first character of a bar is stored ahead of
// the bar line at the same time, whereas a bar that opens with a rest or is empty has its line
// first.
TEST_F(BodyTest, BarLineFollowsTheFirstNoteOfItsBar) {
    ASSERT_TRUE(parseBody("0100,\n,\n#BARLINEOFF\n1,\n#BARLINEON\n1,"));
    const std::vector<const NoteBase*> records = recordsOf();
    // The bars start at 0, 2000, 4000 and 6000. The first has its note one character in, at 500,
    // so the line leads. The third has no 15 because bar lines are off there.
    const std::vector<std::pair<int32_t, float>> expected = {{15, 0},   {1, 500},  {15, 2000},
                                                             {1, 4000}, {1, 6000}, {15, 6000}};
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i]->kind, expected[i].first) << i;
        EXPECT_FLOAT_EQ(records[i]->time, expected[i].second) << i;
    }
    // Indexes follow creation: the bar line of the last bar was made before its note.
    EXPECT_EQ(records[4]->index, 5);
    EXPECT_EQ(records[5]->index, 4);
    // This parse makes a new set of records, so they are fetched again instead of being read
    // through the list gathered above.
    ASSERT_TRUE(parseBody("1000,"));
    EXPECT_EQ(recordsOf()[0]->kind, NoteKind::Don);
    EXPECT_EQ(recordsOf()[0]->index, 1);
    EXPECT_EQ(recordsOf()[1]->kind, NoteKind::Barline);
    EXPECT_EQ(recordsOf()[1]->index, 0);
    // The flag is for bar lines that belong to a branch section, and this chart has none.
    EXPECT_FALSE(static_cast<const NoteBarline*>(recordsOf()[1])->branch);
}

// Two summaries of a lane with different scopes: hitNoteCount takes in the notes 1 to 4 but no
// roll, while the last flag may fall on a roll.
TEST_F(BodyTest, LastFlagAndHitCount) {
    ASSERT_TRUE(parseBody("1234,\n5008,\n#SECTION\n0000,"));
    const ParseData& lane = reader().lanes[TjaReader::LaneN];
    EXPECT_EQ(lane.hitNoteCount, 4);
    int lastCount = 0;
    // Adding up the flag over all records, bar lines included, shows that exactly one is marked,
    // wherever it stands.
    for (const NoteBase* note : recordsOf()) lastCount += note->last;
    EXPECT_EQ(lastCount, 1);
    EXPECT_TRUE(notesOf()[4]->last);  // the roll; section and bar lines come after it
    EXPECT_EQ(notesOf()[5]->kind, NoteKind::Section);

    // With nothing playable in the lane there is no record to mark, and the count stays 0. The two
    // bars still leave their bar lines.
    ASSERT_TRUE(parseBody("0000,\n00,"));
    EXPECT_EQ(reader().lanes[TjaReader::LaneN].hitNoteCount, 0);
    for (const NoteBase* note : recordsOf()) {
        EXPECT_EQ(note->kind, NoteKind::Barline);
        EXPECT_FALSE(note->last);
    }
    EXPECT_EQ(recordsOf().size(), 2u);
}

// Outside a branch section, notes and lane commands reach all three lanes alike. The body mixes
// tempo, scroll, measure, go-go, a section mark and long notes so that a command applied to one
// lane alone would show up as a difference in time, speed or index.
TEST_F(BodyTest, LanesAgreeOutsideBranches) {
    ASSERT_TRUE(
        parseBody("1020,\n#BPMCHANGE 150\n#SCROLL 2\n5008,\n#MEASURE 3/4\n#GOGOSTART\n709008,\n#SECTION\n3,",
                  "BPM:120\nBALLOON:6\n"));
    const std::vector<const NoteBase*> n = recordsOf(TjaReader::LaneN);
    for (int lane : {TjaReader::LaneE, TjaReader::LaneM}) {
        const std::vector<const NoteBase*> other = recordsOf(lane);
        // Must be fatal: the loop below indexes this lane by the size of lane N.
        ASSERT_EQ(other.size(), n.size()) << lane;
        for (size_t i = 0; i < n.size(); ++i) {
            EXPECT_EQ(other[i]->kind, n[i]->kind) << lane << " " << i;
            EXPECT_EQ(other[i]->index, n[i]->index) << lane << " " << i;
            EXPECT_FLOAT_EQ(other[i]->time, n[i]->time) << lane << " " << i;
            EXPECT_FLOAT_EQ(other[i]->speed, n[i]->speed) << lane << " " << i;
        }
    }
    // Times never go back, except for a bar line placed after the first note of its bar.
    for (size_t i = 1; i < n.size(); ++i) EXPECT_GE(n[i]->time, n[i - 1]->time) << i;
}

TEST_F(BodyTest, LanesEAndMReadTheSameThroughEveryKindOfReference) {
    ASSERT_TRUE(parseBody("1020,\n5008,\n0,"));
    // Reads the flags straight from a NoteList, so the same check can run on the reader's own
    // lanes and on a copied ParseData.
    const auto lastFlags = [](const NoteList& notes) {
        std::vector<bool> flags;
        for (const NotePtr& note : notes) flags.push_back(note->last);
        return flags;
    };
    const TjaReader& shown = reader();
    const std::vector<bool> n = lastFlags(shown.lanes[TjaReader::LaneN].notes);
    ASSERT_EQ(std::count(n.begin(), n.end(), true), 1);
    for (int lane : {TjaReader::LaneE, TjaReader::LaneM}) {
        // Only lane N marks its last playable record.
        const std::vector<bool> none(n.size(), false);
        // The copy is taken before this lane's flags are first read through the reader, so it has
        // to deliver the right values by itself and not profit from an earlier access.
        const ParseData copy = shown.lanes[lane];
        EXPECT_EQ(lastFlags(shown.lanes[lane].notes), none) << lane;
        EXPECT_EQ(lastFlags(copy.notes), none) << lane;
        EXPECT_EQ(recordsOf(lane).size(), n.size()) << lane;
        // Read a second time because recordsOf has gone through the lane in between; that access
        // must not alter what the const reference shows.
        EXPECT_EQ(lastFlags(shown.lanes[lane].notes), none) << lane;
    }
}

TEST_F(BodyTest, GapOfSmallNotes) {
    // Steps are counted in beats: eight characters in a 4/4 bar give 0.5, four give 1 and two give
    // 2. The three bars use different steps so that a gap taken from the wrong bar is noticed.
    ASSERT_TRUE(parseBody("12000000,\n1001,\n11,"));
    const std::vector<const NoteBase*> notes = notesOf();
    EXPECT_FLOAT_EQ(notes[0]->gap, 0.5f);   // Don directly followed by Katsu
    EXPECT_FLOAT_EQ(notes[1]->gap, 1.5f);   // followed by a rest: its position
    EXPECT_FLOAT_EQ(notes[2]->gap, 12.0f);  // likewise
    EXPECT_FLOAT_EQ(notes[3]->gap, 1.0f);   // across the bar: the step of its own bar
    // The note closes the four-character bar and the next one opens a two-character bar. The
    // result is 1, not 2, so the gap depends on the note's own bar even when the follower lies in
    // the next.
    EXPECT_FLOAT_EQ(notes[4]->gap, 2.0f);
    ASSERT_TRUE(parseBody("13,\n11,"));
    EXPECT_FLOAT_EQ(notesOf()[0]->gap, 0.0f);  // a big note does not count
}

// In the rows with speed type 0 the scroll is multiplied by speedValue + 1 and keeps its minus
// sign just when scrollMinus is set: -2 with value 1 gives 4 or -4. In the rows with type 1 the
// chart's scroll and tempo changes have no effect on speed; the tempo used is 120 for value 0 and
// 300 for value 6.
TEST_F(BodyTest, ScrollAndSpeedModes) {
    struct Case {
        int32_t speedType, speedValue;
        bool scrollMinus;
        const char* body;
        float scroll, bpmUsed;
    };
    const Case cases[] = {
        {0, 0, false, "1,", 1.0f, 120.0f},
        {0, 2, false, "1,", 3.0f, 120.0f},
        {0, 1, false, "#SCROLL -2\n1,", 4.0f, 120.0f},
        {0, 1, true, "#SCROLL -2\n1,", -4.0f, 120.0f},
        {0, 0, false, "#BPMCHANGE 200\n#SCROLL 0.5\n1,", 0.5f, 200.0f},
        {1, 0, false, "#BPMCHANGE 200\n#SCROLL 3\n1,", 1.0f, 120.0f},
        {1, 6, false, "#SCROLL 3\n1,", 1.0f, 300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // All three settings are written for every row, before the parse that bakes them into the
        // notes, so no row inherits a value from the one before.
        config().tk_speed_type = c.speedType;
        config().tk_speed_value = c.speedValue;
        config().tk_scroll_minus = c.scrollMinus;
        ASSERT_TRUE(parseBody(c.body));
        const NoteBase* note = notesOf()[0];
        EXPECT_FLOAT_EQ(note->bpm, c.bpmUsed);
        // Speed is per millisecond: scroll 3 at BPM 120 gives 3 * 120 * 4 / 60000 = 0.024.
        EXPECT_FLOAT_EQ(note->speed, c.scroll * c.bpmUsed * 4 / 60000);
        // scrollUsed tells whether the chart contains the command, so it is set even in the type 1
        // rows where the scroll value is not applied.
        EXPECT_EQ(reader().lanes[TjaReader::LaneN].scrollUsed,
                  std::string(c.body).find("#SCROLL") != std::string::npos);
    }
}

// The flag is stored on each note as it is read, so the switch affects the notes between the two
// commands and none before or after.
TEST_F(BodyTest, GogoTime) {
    ASSERT_TRUE(parseBody("1,\n#GOGOSTART\n11,\n#GOGOEND\n1,"));
    const std::vector<bool> expected = {false, true, true, false};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(notesOf()[i]->gogo, expected[i]) << i;
}

TEST_F(BodyTest, TurnSwapsColours) {
    config().tk_turn = true;
    ASSERT_TRUE(parseBody("1234,"));
    // Small and big notes swap within their own size: 1 with 2 and 3 with 4.
    const std::vector<int32_t> expected = {2, 1, 4, 3};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(notesOf()[i]->kind, expected[i]) << i;
}

// The body holds 400 notes, all Don, so every '2' in the result is a flipped note. Setting 0 flips
// none, 1 about a quarter and 2 about half.
TEST_F(BodyTest, ShuffleFlipsAShareOfTheNotesReproducibly) {
    const std::string body = [] {
        std::string text;
        for (int i = 0; i < 100; ++i) text += "1111,\n";
        return text;
    }();
    // Seeding comes directly before the parse so that each call starts from a known random state.
    // Without it the draws of one call would depend on how many the calls before had used.
    auto kindsWith = [&](int shuffle, uint32_t seed) {
        config().tk_shuffle = shuffle;
        reader().seedRandom(seed);
        EXPECT_TRUE(parseBody(body));
        std::string kinds;
        // Building one digit per note works because the kinds here are 1 and 2; a kind above 9
        // would give a character that is no digit.
        for (const NoteBase* note : notesOf()) kinds += static_cast<char>('0' + note->kind);
        return kinds;
    };
    auto share = [](const std::string& kinds) {
        return static_cast<double>(std::count(kinds.begin(), kinds.end(), '2')) / kinds.size();
    };
    EXPECT_EQ(share(kindsWith(0, 1)), 0.0);
    // The tolerance of 0.07 allows for chance: with 400 notes the standard deviation of the share
    // is about 0.022 here and 0.025 for the half. As the seed is fixed, the outcome does not
    // change from run to run.
    EXPECT_NEAR(share(kindsWith(1, 1)), 0.25, 0.07);
    EXPECT_NEAR(share(kindsWith(2, 1)), 0.5, 0.07);
    const std::string seven = kindsWith(2, 7);
    EXPECT_EQ(kindsWith(2, 7), seven);
    EXPECT_NE(kindsWith(2, 8), seven);
    // A seed handed over (by a replay) is for the next parse alone, even one that stops early.
    reader().useShuffleSeed(12345);
    EXPECT_FALSE(reader().parseCourse("/no/such/chart.tja", 3));
    // The failed parse has used up the seed 12345. If it were still waiting, it could colour this
    // parse and the string would differ from the one made with seed 7.
    EXPECT_EQ(kindsWith(2, 7), seven);
}

TEST_F(BodyTest, MarkersTakeTheirShareOfTheShuffleDraws) {
    // "#SECTION" and "8" draw from the random source alike, so the notes after them are coloured
    // the same; without anything before them the draws fall differently.
    std::string bars;
    for (int i = 0; i < 20; ++i) bars += "1111,\n";
    // Each call seeds with the same number, so any difference in colours comes from the prefix and
    // the draws it consumed.
    auto kindsAfter = [&](const std::string& prefix) {
        config().tk_shuffle = 2;
        reader().seedRandom(3);
        EXPECT_TRUE(parseBody(prefix + bars));
        std::string kinds;
        for (const NoteBase* note : notesOf()) {
            // Markers and the stray 8 are left out of the string. All the results therefore have
            // 80 characters, and the inequality below can come from the colours alone, not from an
            // extra record.
            if (NoteKind::isHitNote(note->kind)) kinds += static_cast<char>('0' + note->kind);
        }
        return kinds;
    };
    EXPECT_EQ(kindsAfter("#SECTION\n"), kindsAfter("8,\n"));
    EXPECT_EQ(kindsAfter("#LEVELHOLD\n"), kindsAfter("8,\n"));
    EXPECT_NE(kindsAfter("#SECTION\n"), kindsAfter(""));
}

TEST_F(BodyTest, RefusedCommandsBetweenBarsEndTheParse) {
    // The refused forms: a second #START, a scroll of zero or without a number, a tempo that is
    // not positive, a measure without a slash or with a zero on either side, a lane mark without
    // an open branch section, and a branch start that lacks its thresholds.
    const char* commands[] = {"#START",         "#SCROLL 0",  "#SCROLL x",    "#BPMCHANGE 0",
                              "#BPMCHANGE -1",  "#MEASURE 4", "#MEASURE 0/4", "#MEASURE 4/0",
                              "#MEASURE 0.0/4", "#N",         "#E",           "#M",
                              "#BRANCHSTART p"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(parseBody(std::string("1,\n") + command + "\n1,"));
        // Records read before the refusal are kept and the bar after it is not read.
        EXPECT_EQ(notesOf().size(), 1u);
        EXPECT_EQ(reader().stopLine, command);
        EXPECT_EQ(reader().stopLineNumber, 5);  // BPM, COURSE, #START, the first bar, the command
        // Inside a bar the same line is ignored.
        EXPECT_TRUE(parseBody(std::string("1\n") + command + "\n1,"));
        // Both characters belong to a single bar here, and the command between them has neither
        // split it nor ended the parse.
        EXPECT_EQ(notesOf().size(), 2u);
    }
}

// Unlike the refused commands, these two are accepted right after #START as well as between bars,
// and leave no record, no time and no failure behind.
TEST_F(BodyTest, ScrollModesOfOtherPlayersChangeNothing) {
    ASSERT_TRUE(parseBody("1111,"));
    const size_t plain = recordsOf().size();
    for (const char* command : {"#BMSCROLL", "#HBSCROLL"}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(parseBody(std::string(command) + "\n1111,\n" + command + "\n1111,"));
        // One bar gives four notes and a bar line, so plain is 5 and two bars must give 10.
        EXPECT_EQ(recordsOf().size(), 2 * plain);
        EXPECT_DOUBLE_EQ(reader().lanes[TjaReader::LaneN].time, 4000.0);
    }
}

TEST_F(BodyTest, RefusedCommandRightAfterStartLeavesNoRecords) {
    EXPECT_FALSE(parseBody("#SCROLL 0\n1111,"));
    // All lanes are checked, since a common bar would have written to each of them.
    for (const ParseData& lane : reader().lanes) EXPECT_TRUE(lane.notes.empty());
}

// A short keyword must be the whole line or be followed by a separator. Otherwise "#NEXTSONG"
// would pass for "#N", which ends the parse outside a branch section.
TEST_F(BodyTest, ShortKeywordsNeedASeparator) {
    EXPECT_TRUE(TjaReader::checkCommand("#N", "#N"));
    EXPECT_TRUE(TjaReader::checkCommand("#N x", "#N"));
    EXPECT_FALSE(TjaReader::checkCommand("#NEXTSONG", "#N"));
    EXPECT_FALSE(TjaReader::checkCommand("#ENDING", "#END"));
    // A longer keyword may have its value attached directly, so the separator rule must not be
    // extended to it.
    EXPECT_TRUE(TjaReader::checkCommand("#BPMCHANGE150", "#BPMCHANGE"));
    // "#NEXTSONG" is no command, so the bar goes on and nothing fails.
    EXPECT_TRUE(parseBody("#NEXTSONG x\n1,"));
    EXPECT_EQ(notesOf().size(), 1u);
}

TEST_F(BodyTest, NoLimitOnTheLinesOfOneBar) {
    std::string body;
    for (int i = 0; i < 3000; ++i) body += "0\n";
    ASSERT_TRUE(parseBody(body + "1,\n1,"));
    ASSERT_EQ(notesOf().size(), 2u);
    // The bar has 3001 characters and the note is the last, at index 3000, so it falls at 3000 *
    // 2000 / 3001, about 1999.33 ms. A bar cut off or split early would move it.
    EXPECT_NEAR(notesOf()[0]->time, 3000 * 2000.0f / 3001, 0.01);
    EXPECT_FLOAT_EQ(notesOf()[1]->time, 2000.0f);
}

// A bar counts once its comma arrives, so "1111" without one leaves no notes, yet the parse itself
// succeeds.
TEST_F(BodyTest, PendingBarAtEndIsDropped) {
    ASSERT_TRUE(parseBody("1,\n1111"));
    EXPECT_EQ(notesOf().size(), 1u);
    // Nothing of the dropped bar is left to join a later one.
    ASSERT_TRUE(reader().feedLine("2,"));
    // One more note than before. If the four characters had stayed in the buffer, the new line
    // would have completed a bar of five notes.
    EXPECT_EQ(notesOf().size(), 2u);
}

// Errors of single steps add up when time is summed, so the positions are checked against a direct
// product instead, i * beat / 4, as every second character is a note.
TEST_F(BodyTest, TimeDoesNotDriftOverALongChart) {
    // 160 s at 222 BPM, 32 characters a bar: summed in float the end is about 6 ms off.
    const int bars = 148;
    std::string body;
    for (int i = 0; i < bars; ++i) body += "10101010101010101010101010101010,\n";
    ASSERT_TRUE(parseBody(body, "BPM:222\n"));
    const std::vector<const NoteBase*> notes = notesOf();
    ASSERT_EQ(notes.size(), bars * 16u);
    const double beat = 60000.0 / 222.0;
    // The stride of 97 shares no factor with the 16 notes of a bar, so the samples fall on
    // changing places within the bar.
    for (size_t i = 0; i < notes.size(); i += 97) {
        EXPECT_NEAR(notes[i]->time, i * beat / 4, 0.02) << i;
    }
    // The last note has the most steps behind it. Near 160000 a float has a spacing of 1/64 ms, so
    // rounding to float stays within the tolerance of 0.02.
    EXPECT_NEAR(notes.back()->time, (bars * 16 - 1) * beat / 4, 0.02);
}

TEST_F(BodyTest, GapStaysExactLateInALongChart) {
    // A step of 0.5002 beats should stay above the 0.5001 caption threshold however large the
    // position counter has grown.
    std::string body;
    for (int i = 0; i < 300; ++i) body += "1111111111111111,\n";
    // The bar lasts 4 * 2501 / 5000 = 2.0008 beats, which four characters divide into steps of
    // 0.5002.
    body += "#MEASURE 2501/5000\n";
    for (int i = 0; i < 100; ++i) body += "1111,\n";
    ASSERT_TRUE(parseBody(body));
    const std::vector<const NoteBase*> notes = notesOf();
    ASSERT_EQ(notes.size(), 300 * 16u + 400u);
    // Stops before the final note, which has no follower to measure a gap to.
    for (size_t i = 0; i + 1 < notes.size(); ++i) {
        // Note 4799 is the last of the sixteenths; although its follower is in a bar of the new
        // length, it keeps 0.25 from its own bar.
        const float expected = i < 300 * 16 ? 0.25f : 0.5002f;
        ASSERT_NEAR(notes[i]->gap, expected, 1e-6) << i;
    }
}

// Every field of every record of the three lanes, floats by their bits.
std::vector<std::string> laneFields() {
    std::vector<std::string> fields;
    for (int lane = 0; lane < TjaReader::kLaneCount; ++lane) {
        // The heading fixes where a lane begins, so a record that moved from one lane to the next
        // would still make the lists unequal.
        fields.push_back("lane " + std::to_string(lane));
        for (const NotePtr& note : TjaReader::getInstance()->lanes[lane].notes) {
            std::ostringstream out;
            // Printed as decimals with the stream's default of six digits, floats that differ
            // slightly would look equal; their bit patterns do not.
            out << note->kind << ' ' << std::bit_cast<uint32_t>(note->time) << ' '
                << std::bit_cast<uint32_t>(note->gap) << ' ' << std::bit_cast<uint32_t>(note->speed) << ' '
                << std::bit_cast<uint32_t>(note->bpm) << ' ' << note->gogo << note->last << ' '
                << note->index;
            if (NoteKind::isLongNote(note->kind)) {
                const auto* roll = static_cast<const NoteYellow*>(note.get());
                out << ' ' << std::bit_cast<uint32_t>(roll->endTime);
            }
            if (note->kind == NoteKind::Barline)
                out << ' ' << static_cast<const NoteBarline*>(note.get())->branch;
            fields.push_back(out.str());
        }
    }
    return fields;
}

TEST_F(BodyTest, ABarReadsTheSameOnOneLineAsOverTwo) {
    // One-line bars are read by a shorter walk than bars gathered from several lines (after a
    // branch section, lanes E and M copy lane N's records); both must give the same records in
    // every lane to the last bit, for every kind of note and setting.
    using namespace std::string_literals;
    // Where zero bytes are followed by digits the literal is broken in two, because "\0" directly
    // before "12" would be read as the single octal escape \012, a newline. The s suffix makes a
    // std::string of the full length; a plain literal would end at the first zero byte.
    const std::string bodies[] = {
        "1120112011201120,\n2,\n12,\n1001,\n22,",
        "1 2A0B1C2,\n11,\n3 4,",
        "1000,\n#GOGOSTART\n2210,\n#SCROLL 1.5\n#BPMCHANGE 97.3\n1111222,\n#MEASURE 3/4\n121,",
        "12,\n5000,\n0081,\n12,\n7000,\n0080,\n21,\n9000,\n0000,\n0008,\n1,",
        "#BARLINEOFF\n2000,\n#BARLINEON\n0001,\n#DELAY 0.5\n1212,\n8,\n11,",
        // Bytes that take no time: zero bytes alone in a bar, then others.
        "12\0\0"
        "12,\n2\x01\x7f\t1,"s,
        // After a branch section the lanes run on in step from different positions and serials;
        // lane M, without a bar of its own, opens with the branch's bar line.
        "11,\n#BRANCHSTART p,1,2\n#N\n1111,\n#E\n221,\n#BRANCHEND\n1120A0B0,\n2,\n12,\n#SCROLL 2\n1001,",
        "#BRANCHSTART p,1,2\n#N\n12,\n#E\n#MEASURE 3/4\n111,\n#M\n5000,\n#BRANCHEND\n#MEASURE "
        "4/4\n0008,\n1212,\n21,",
    };
    for (const bool turn : {false, true}) {
        for (const std::string& body : bodies) {
            SCOPED_TRACE(body + (turn ? " turned" : ""));
            std::string split;
            std::istringstream lines(body);
            for (std::string line; std::getline(lines, line);) {
                // Command lines must stay whole. Lines of one or two characters, such as "2,", are
                // left alone too; a bar like "1001," becomes "1" and "001,".
                const bool bar = line.size() > 2 && line[0] != '#';
                split += bar ? line.substr(0, 1) + "\n" + line.substr(1) + "\n" : line + "\n";
            }
            config().tk_turn = turn;
            ASSERT_TRUE(parseBody(body));
            // The fields are turned into strings before the second parse replaces the records they
            // come from.
            const std::vector<std::string> oneLine = laneFields();
            ASSERT_TRUE(parseBody(split));
            EXPECT_EQ(laneFields(), oneLine);
        }
    }
}

}  // namespace
