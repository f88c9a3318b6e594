// Branch sections: the three lanes, their alignment and the shared balloon list.

#include "ChartFixture.h"

namespace {

class BranchTest : public ChartTest {
  protected:
    // Refers to the reader's live lane, so it shows the state left by the latest parse, including
    // totals such as time, scroll and hitNoteCount that the record lists do not carry.
    static const ParseData& lane(int index) { return reader().lanes[index]; }
};

TEST_F(BranchTest, BranchStartMarksEveryLane) {
    // Bar lines are switched off before the section to show that a lane's first bar in it gets its
    // line all the same. Each lane holds a different note so that a mix-up of lanes is visible.
    ASSERT_TRUE(parseBody("1,\n#BARLINEOFF\n#BRANCHSTART p, 80, 90\n#N\n1,\n#E\n2,\n#M\n3,\n#BRANCHEND\n1,"));
    const int32_t firstKinds[] = {NoteKind::Don, NoteKind::Katsu, NoteKind::BigDon};
    for (int i = 0; i < TjaReader::kLaneCount; ++i) {
        SCOPED_TRACE(i);
        const std::vector<const NoteBase*> records = recordsOf(i);
        // Don, bar line, branch start, the lane's note, its bar line, the common Don.
        ASSERT_EQ(records.size(), 6u);
        // Fatal, because the cast below is unchecked and would misread any other kind of record.
        ASSERT_EQ(records[2]->kind, NoteKind::BranchStart);
        const auto* start = static_cast<const NoteBranchStart*>(records[2]);
        EXPECT_EQ(start->condition, 'p');
        EXPECT_FLOAT_EQ(start->threshold1, 80.0f);
        EXPECT_FLOAT_EQ(start->threshold2, 90.0f);
        EXPECT_FLOAT_EQ(start->time, 2000.0f);
        EXPECT_EQ(records[3]->kind, firstKinds[i]);
        ASSERT_EQ(records[4]->kind, NoteKind::Barline);
        EXPECT_TRUE(static_cast<const NoteBarline*>(records[4])->branch);
        EXPECT_EQ(records[5]->kind, NoteKind::Don);  // bar lines are off again after the section
        EXPECT_FLOAT_EQ(records[5]->time, 4000.0f);
    }
    EXPECT_FALSE(reader().branchOpen);
}

TEST_F(BranchTest, ThresholdsAndConditions) {
    ASSERT_TRUE(parseBody("#BRANCHSTART r,12.5\n#N\n1,"));
    const auto* start = static_cast<const NoteBranchStart*>(recordsOf()[0]);
    EXPECT_EQ(start->condition, 'r');
    EXPECT_FLOAT_EQ(start->threshold1, 12.5f);
    // A threshold left out reads as 0, while a branch start without any threshold is refused.
    EXPECT_FLOAT_EQ(start->threshold2, 0.0f);
}

// When a section closes, the lane that got furthest in time hands its state to the others. The
// go-go switched on in lane M and the tempo of lane E are thus lost after the section.
TEST_F(BranchTest, LanesContinueFromTheLongest) {
    ASSERT_TRUE(
        parseBody("#BRANCHSTART p,1,2\n#N\n1,\n1,\n#E\n#BPMCHANGE 240\n2,\n#M\n#GOGOSTART\n#BRANCHEND\n1,"));
    // N ran two bars (4000 ms), E one bar at BPM 240 and M none: all continue at 4000 at N's BPM.
    for (int i = 0; i < TjaReader::kLaneCount; ++i) {
        const NoteBase* last = notesOf(i).back();
        EXPECT_FLOAT_EQ(last->time, 4000.0f) << i;
        EXPECT_FLOAT_EQ(last->bpm, 120.0f) << i;
        EXPECT_FALSE(last->gogo) << i;
    }
    // A lane command inside the section went to its lane only.
    EXPECT_FLOAT_EQ(notesOf(TjaReader::LaneE)[1]->bpm, 240.0f);
    // Each count is the lane's own notes plus the common last one: 2 + 1, 1 + 1 and 0 + 1.
    EXPECT_EQ(lane(TjaReader::LaneN).hitNoteCount, 3);
    EXPECT_EQ(lane(TjaReader::LaneE).hitNoteCount, 2);
    EXPECT_EQ(lane(TjaReader::LaneM).hitNoteCount, 1);
}

// Lanes N and E both end at 2000 ms, so time cannot decide; N comes first, and its scroll of 2
// replaces the 3 of lane E and the value in lane M.
TEST_F(BranchTest, TieTakesTheFirstLaneInOrder) {
    ASSERT_TRUE(parseBody("#BRANCHSTART p,1,2\n#N\n#SCROLL 2\n1,\n#E\n#SCROLL 3\n1,\n#BRANCHEND\n1,"));
    for (int i = 0; i < TjaReader::kLaneCount; ++i) EXPECT_FLOAT_EQ(lane(i).scroll, 2.0f) << i;
}

// One list serves the whole file. The common first balloon takes 11 once for all lanes, lane N
// then takes 22 and 33 and lane E takes 44. Nothing is left for lane M or for the common balloon
// after the section, so those get the default of 5.
TEST_F(BranchTest, BalloonsAreUsedUpInFileOrderAcrossLanes) {
    ASSERT_TRUE(
        parseBody("7008,\n#BRANCHSTART p,1,2\n#N\n7008,\n7008,\n#E\n7008,\n#M\n78,\n#BRANCHEND\n7008,",
                  "BPM:120\nBALLOON:11,22,33,44\n"));
    auto hits = [](int index) {
        std::vector<int32_t> list;
        for (const NoteBase* note : notesOf(index)) {
            if (note->kind == NoteKind::Balloon)
                list.push_back(static_cast<const NoteBalloon*>(note)->hitCount);
        }
        return list;
    };
    EXPECT_EQ(hits(TjaReader::LaneN), (std::vector<int32_t>{11, 22, 33, 5}));
    EXPECT_EQ(hits(TjaReader::LaneE), (std::vector<int32_t>{11, 44, 5}));
    EXPECT_EQ(hits(TjaReader::LaneM), (std::vector<int32_t>{11, 5, 5}));
}

// Between the branch start and the first lane mark no lane is selected, so a section mark goes
// into all three, at the time of the branch start and with the next index.
TEST_F(BranchTest, SectionBeforeALaneIsChosenMarksEveryLane) {
    ASSERT_TRUE(parseBody("1,\n#BRANCHSTART p,1,2\n#SECTION\n#N\n1,\n#E\n2,\n#M\n3,"));
    for (int i = 0; i < TjaReader::kLaneCount; ++i) {
        SCOPED_TRACE(i);
        const std::vector<const NoteBase*> records = recordsOf(i);
        // Don, bar line, branch start, section, the lane's note and its bar line.
        ASSERT_EQ(records.size(), 6u);
        EXPECT_EQ(records[3]->kind, NoteKind::Section);
        EXPECT_FLOAT_EQ(records[3]->time, 2000.0f);
        EXPECT_EQ(records[3]->index, 3);
    }
}

TEST_F(BranchTest, LaneCommandsBeforeALaneIsChosenApplyToEveryLane) {
    // At BPM 120 a bar is 2 s; in the section each lane holds two bars "1,".
    const struct Case {
        const char* command;
        bool gogo;
        float speedFactor;  // of the lane's first Don against the Don before the section
        float bpm;
        float donTime;
        // The lane's time after two bars in the section, which starts at 2000. At BPM 240 a bar
        // takes 1000 ms, so it ends at 4000; with 3/4 a bar takes 1500 ms, giving 5000; the delay
        // shifts both bars and the end by 500.
        double endTime;
        // Counts the bar before the section too, so 3 means that every bar has its line.
        size_t barlines;
    } cases[] = {
        {"#SECTION", false, 1.0f, 120.0f, 2000.0f, 6000.0, 3},
        {"#GOGOSTART", true, 1.0f, 120.0f, 2000.0f, 6000.0, 3},
        {"#SCROLL 2", false, 2.0f, 120.0f, 2000.0f, 6000.0, 3},
        {"#BPMCHANGE 240", false, 2.0f, 240.0f, 2000.0f, 4000.0, 3},
        {"#BARLINEOFF", false, 1.0f, 120.0f, 2000.0f, 6000.0, 2},  // the section's first bar keeps its line
        {"#DELAY 0.5", false, 1.0f, 120.0f, 2500.0f, 6500.0, 3},
        {"#MEASURE 3/4", false, 1.0f, 120.0f, 2000.0f, 5000.0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(parseBody(std::string("1,\n#BRANCHSTART p,1,2\n") + c.command +
                              "\n#N\n1,\n1,\n#E\n1,\n1,\n#M\n1,\n1,\n#BRANCHEND"));
        for (int i = 0; i < TjaReader::kLaneCount; ++i) {
            SCOPED_TRACE(i);
            std::vector<const NoteBase*> dons;
            size_t barlines = 0;
            for (const NoteBase* note : recordsOf(i)) {
                if (note->kind == NoteKind::Don) dons.push_back(note);
                if (note->kind == NoteKind::Barline) ++barlines;
            }
            // Guards the indexes below: dons[0] is the common note before the section and dons[1]
            // the lane's first note in it.
            ASSERT_EQ(dons.size(), 3u);
            EXPECT_EQ(dons[1]->gogo, c.gogo);
            // The ratio leaves out the configured speed and shows the effect of the command alone.
            // Tempo counts as much as scroll, hence 2 for BPM 240.
            EXPECT_FLOAT_EQ(dons[1]->speed / dons[0]->speed, c.speedFactor);
            EXPECT_FLOAT_EQ(dons[1]->bpm, c.bpm);
            EXPECT_FLOAT_EQ(dons[1]->time, c.donTime);
            EXPECT_DOUBLE_EQ(lane(i).time, c.endTime);
            EXPECT_EQ(barlines, c.barlines);
        }
    }
}

// A lane mark needs an open section, and an open section needs a lane mark before its first bar.
// In the last case #GOGOSTART is accepted but does not choose a lane, so the bar after it is still
// refused.
TEST_F(BranchTest, RefusedBranchLines) {
    // Records left: the first Don, and the branch start where one was made.
    const std::pair<const char*, size_t> cases[] = {
        {"1,\n#N\n1,", 1}, {"1,\n#BRANCHSTART p,1,2\n1,", 2}, {"1,\n#BRANCHSTART p,1,2\n#GOGOSTART\n1,", 2}};
    for (const auto& [body, count] : cases) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(parseBody(body));
        EXPECT_EQ(notesOf().size(), count);
    }
}

TEST_F(BranchTest, OpenSectionIsClosedAtTheEnd) {
    ASSERT_TRUE(parseBody("#BRANCHSTART p,1,2\n#N\n1,\n1,\n#E\n1,"));
    EXPECT_FALSE(reader().branchOpen);
    // Lane E stopped at 2000 and lane M never started, so 4000 in all lanes proves that they were
    // aligned and not merely that the flag was cleared.
    for (int i = 0; i < TjaReader::kLaneCount; ++i) EXPECT_DOUBLE_EQ(lane(i).time, 4000.0) << i;
}

// Without a #BRANCHEND in between, the new branch start first aligns the lanes to the longest, N
// with two bars, and then places its own marker.
TEST_F(BranchTest, SecondBranchStartClosesTheFirst) {
    ASSERT_TRUE(parseBody("#BRANCHSTART p,1,2\n#N\n1,\n1,\n#BRANCHSTART p,3,4\n#E\n1,\n#BRANCHEND"));
    // The second section's marker already stands at the aligned time in every lane.
    for (int i = 0; i < TjaReader::kLaneCount; ++i) {
        std::vector<const NoteBase*> starts;
        for (const NoteBase* note : notesOf(i)) {
            if (note->kind == NoteKind::BranchStart) starts.push_back(note);
        }
        ASSERT_EQ(starts.size(), 2u);
        EXPECT_FLOAT_EQ(starts[1]->time, 4000.0f) << i;
        EXPECT_FLOAT_EQ(static_cast<const NoteBranchStart*>(starts[1])->threshold1, 3.0f);
    }
    // One bar of 2000 ms on top of the aligned 4000, not on top of the 0 that lane E had reached
    // by itself.
    EXPECT_DOUBLE_EQ(lane(TjaReader::LaneE).time, 6000.0);
}

// The bar started by the first character is still open when the command comes. Were it obeyed, the
// next bar would have no lane chosen and the parse would fail.
TEST_F(BranchTest, BranchCommandsInsideABarAreIgnored) {
    ASSERT_TRUE(parseBody("1\n#BRANCHSTART p,1,2\n1,\n1,"));
    EXPECT_FALSE(reader().branchOpen);
    EXPECT_EQ(notesOf().size(), 3u);
    for (const NoteBase* note : recordsOf()) EXPECT_NE(note->kind, NoteKind::BranchStart);
}

}  // namespace
