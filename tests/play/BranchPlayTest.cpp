// Plays that switch branches: what is counted, when each branch is decided, and which records
// are then walked. Small charts at BPM 120 (a 4/4 bar lasts 2000 ms), read by the real reader.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "chart/TjaReader.h"
#include "play/BranchRoute.h"
#include "settings/Config.h"
#include "support/TempDir.h"
#include "support/TextPlatform.h"

namespace {

using play_test::TestCore;

/// One drum hit at play time `time` ms.
struct Hit {
    double time;
    int side = 1;
};

/// What a play decided.
struct Decided {
    char lane;
    double value;
    double clock;
};

class BranchPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::installTextPlatform();
        Config::destroyInstance();
        TjaReader::destroyInstance();
    }
    void TearDown() override {
        log_.reset();
        core_.reset();
        TjaReader::destroyInstance();
        Config::destroyInstance();
    }

    /// Reads course oni of `body` (with `header`) and plays it with branches switching, the hits
    /// given, frame by frame up to `until` ms.
    void play(const std::string& body, const std::vector<Hit>& hits, double until = 12000,
              const std::string& header = "BPM:120\n", bool branches = true) {
        TjaReader& reader = *TjaReader::getInstance();
        ASSERT_TRUE(reader.parseCourse(
            dir_.write("chart.tja", header + "COURSE:Oni\nLEVEL:5\n#START\n" + body + "\n#END\n"),
            CourseKind::Oni));
        // The log of an earlier play goes before the core it watches.
        log_.reset();
        core_ = std::make_unique<TestCore>();
        log_ = std::make_unique<PlayLog>(*core_);
        PlaySettings settings;
        settings.scrollMinus = true;
        settings.branches = branches;
        PlayCourse course;
        course.level = 5;
        course.hitNoteCount = reader.lanes[TjaReader::LaneN].hitNoteCount;
        core_->startPlay({&reader.lanes[0].notes, &reader.lanes[1].notes, &reader.lanes[2].notes}, settings,
                         course);
        core_->state = PlayCore::Playing;
        core_->clock = -1000;
        size_t next = 0;
        // 10 ms frames on the frame clock (no music); hits land on frame times, after the
        // frame's update.
        for (int t = -990; t <= until; t += 10) {
            core_->step(0.01, 0, true);
            core_->music = false;
            for (; next < hits.size() && hits[next].time <= core_->clock + 1e-6; ++next) {
                core_->clock = hits[next].time;
                core_->onTaikoTouch(hits[next].side);
            }
        }
    }

    std::vector<Decided> decisions() const {
        std::vector<Decided> found;
        for (const PlayLog::Event& e : log_->events())
            if (e.type == PlayLog::Type::Branch) found.push_back({branchLetter(e.lane), e.value, e.clock});
        return found;
    }
    std::string lanesDecided() const {
        std::string lanes;
        for (const Decided& d : decisions()) lanes += d.lane;
        return lanes;
    }
    /// Kinds of the walked hit notes from `from` ms on.
    std::vector<int32_t> walkedKindsFrom(double from) const {
        std::vector<int32_t> kinds;
        for (const NotePtr& note : *core_->notes())
            if (NoteKind::isHitNote(note->kind) && note->time >= from) kinds.push_back(note->kind);
        return kinds;
    }

    test::TempDir dir_;
    std::unique_ptr<TestCore> core_;
    std::unique_ptr<PlayLog> log_;
};

// Bar 0 counts; the branch after bar 1 is decided at bar 1's bar line (2000 ms). Lane N holds a
// don, lane E a katsu and lane M a big don.
std::string oneBranch(const std::string& condition) {
    return "1111,\n1111,\n#BRANCHSTART " + condition + "\n#N\n1,\n#E\n2,\n#M\n3,\n#BRANCHEND\n1,";
}

TEST_F(BranchPlayTest, WhatIsCountedAndHowItIsCompared) {
    // Two greats, a good (100 ms late) and a miss: accuracy (2 + 0.5) / 4 = 62.5 %; score
    // 300 + 300 + 150 = 750.
    const std::vector<Hit> mixed = {{0}, {500}, {1100}};
    // Three roll hits, or three hits on a balloon of five.
    const std::vector<Hit> threeRolls = {{100}, {200}, {300}};
    struct Case {
        const char* name;
        std::string body;
        std::vector<Hit> hits;
        char lane;
        double value;
    };
    const Case cases[] = {
        {"p just below the first threshold", oneBranch("p,62.6,90"), mixed, 'N', 62.5},
        {"p at the first threshold", oneBranch("p,62.5,90"), mixed, 'E', 62.5},
        {"p above the first threshold", oneBranch("p,62.4,90"), mixed, 'E', 62.5},
        {"p just below the second threshold", oneBranch("p,50,62.6"), mixed, 'E', 62.5},
        {"p at the second threshold", oneBranch("p,50,62.5"), mixed, 'M', 62.5},
        {"p with nothing judged is 0", oneBranch("p,0.1,90"), {}, 'N', 0},
        {"s is the score gained", oneBranch("s,750,751"), mixed, 'E', 750},
        {"s one point short", oneBranch("s,751,800"), mixed, 'N', 750},
        {"r counts roll hits",
         "5000000008,\n1111,\n#BRANCHSTART r,3,4\n#N\n1,\n#E\n2,\n#M\n3,\n#BRANCHEND\n1,", threeRolls, 'E',
         3},
        {"r counts balloon hits", "7008,\n1111,\n#BRANCHSTART r,2,3\n#N\n1,\n#E\n2,\n#M\n3,\n#BRANCHEND\n1,",
         threeRolls, 'M', 3},
        {"an unknown letter counts nothing", oneBranch("x,0,1"), mixed, 'E', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c.body, c.hits, 6000, "BPM:120\nBALLOON:5\n");
        const std::vector<Decided> found = decisions();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].lane, c.lane);
        EXPECT_DOUBLE_EQ(found[0].value, c.value);
        EXPECT_NEAR(found[0].clock, 2000, 10);
        const int32_t kind = c.lane == 'N'   ? NoteKind::Don
                             : c.lane == 'E' ? NoteKind::Katsu
                                             : NoteKind::BigDon;
        EXPECT_EQ(walkedKindsFrom(4000), (std::vector<int32_t>{kind, NoteKind::Don}));
    }
}

TEST_F(BranchPlayTest, AHitAfterTheDecisionsMomentCountsForTheNext) {
    // Four greats, then, before the frame that reaches 2000 ms, a hit whose instant is 100 ms
    // after it: a good on the don at 2000 ms. Counted, it would bring 100 % down to 90 %.
    play(oneBranch("p,100,101"), {{0}, {500}, {1000}, {1500}}, 1990);
    ASSERT_TRUE(decisions().empty());
    core_->clock = 2100;
    core_->onTaikoTouch(1);
    ASSERT_EQ(decisions().size(), 1u);
    EXPECT_EQ(decisions()[0].lane, 'E');
    EXPECT_DOUBLE_EQ(decisions()[0].value, 100);
    EXPECT_EQ(core_->branchCounts().judged, 1);
    EXPECT_EQ(core_->branchCounts().good, 1);
}

TEST_F(BranchPlayTest, SectionStartsTheCountOver) {
    // Bar 0 all great, bar 1 all missed; the branch after bar 2 is decided at 4000 ms.
    const std::vector<Hit> greats = {{0}, {500}, {1000}, {1500}};
    for (const bool section : {false, true}) {
        SCOPED_TRACE(section);
        play(std::string("1111,\n") + (section ? "#SECTION\n" : "") +
                 "1111,\n1111,\n#BRANCHSTART p,40,90\n#N\n1,\n#E\n2,\n#M\n3,\n#BRANCHEND",
             greats);
        ASSERT_EQ(decisions().size(), 1u);
        EXPECT_EQ(decisions()[0].lane, section ? 'N' : 'E');
        EXPECT_DOUBLE_EQ(decisions()[0].value, section ? 0 : 50);
    }
}

TEST_F(BranchPlayTest, LevelHoldKeepsTheBranchToTheEnd) {
    // All great until the first decision (2000 ms: master), then nothing is hit: the second
    // decision (6000 ms) would fall back to normal, unless master's lane holds its level.
    const std::vector<Hit> greats = {{0}, {500}, {1000}, {1500}};
    for (const bool hold : {false, true}) {
        SCOPED_TRACE(hold);
        play(std::string("1111,\n1111,\n#BRANCHSTART p,50,90\n#N\n1111,\n#E\n1111,\n#M\n") +
                 (hold ? "#LEVELHOLD\n" : "") +
                 "3333,\n#BRANCHEND\n1111,\n#BRANCHSTART p,50,90\n#N\n1,\n#E\n2,\n#M\n3,\n#BRANCHEND",
             greats);
        EXPECT_EQ(lanesDecided(), hold ? "MM" : "MN");
        EXPECT_EQ(core_->branch(), hold ? Branch::Master : Branch::Normal);
        EXPECT_EQ(walkedKindsFrom(8000), std::vector<int32_t>{hold ? NoteKind::BigDon : NoteKind::Don});
    }
}

TEST_F(BranchPlayTest, AChartOpeningWithABranchDecidesAtItsStart) {
    play("#BRANCHSTART p,0,90\n#N\n1,\n#E\n2,\n#M\n3,\n#BRANCHEND\n1,", {}, 3000);
    const std::vector<Decided> found = decisions();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].lane, 'E');  // nothing counted: 0 reaches the first threshold of 0
    EXPECT_NEAR(found[0].clock, 0, 10);
    EXPECT_EQ(walkedKindsFrom(0), (std::vector<int32_t>{NoteKind::Katsu, NoteKind::Don}));
}

TEST_F(BranchPlayTest, TwoBranchesInARow) {
    // All great before the first decision (2000 ms, master); all good between it and the
    // second, decided at the first branch's own bar line (4000 ms): 50 % gives expert.
    const std::vector<Hit> hits = {{0}, {500}, {1000}, {1500}, {2100}, {2600}, {3100}, {3600}};
    play(
        "1111,\n1111,\n#BRANCHSTART p,50,90\n#N\n1111,\n#E\n2222,\n#M\n3333,\n"
        "#BRANCHSTART p,50,90\n#N\n1,\n#E\n2,\n#M\n3,\n#BRANCHEND",
        hits);
    const std::vector<Decided> found = decisions();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].lane, 'M');
    EXPECT_DOUBLE_EQ(found[0].value, 100);
    EXPECT_EQ(found[1].lane, 'E');
    EXPECT_DOUBLE_EQ(found[1].value, 50);
    EXPECT_NEAR(found[1].clock, 4000, 10);
    EXPECT_EQ(walkedKindsFrom(4000),
              (std::vector<int32_t>{NoteKind::BigDon, NoteKind::BigDon, NoteKind::BigDon, NoteKind::BigDon,
                                    NoteKind::Katsu}));
    EXPECT_EQ(core_->branch(), Branch::Expert);
}

TEST_F(BranchPlayTest, EventsNameTheLaneAndTheIndexInIt) {
    // The don after the branch is lane M's: its index is where lane M holds it.
    const std::vector<Hit> hits = {{0}, {500}, {1000}, {1500}, {4000}, {6000}};
    play(oneBranch("p,50,90"), hits);
    const TjaReader& reader = *TjaReader::getInstance();
    const PlayLog::Event& last = log_->events().back();
    ASSERT_EQ(last.lane, Branch::Master);
    ASSERT_EQ(last.kind, NoteKind::Don);
    const NoteBase& record = *reader.lanes[TjaReader::LaneM].notes[static_cast<size_t>(last.index)];
    EXPECT_EQ(record.kind, NoteKind::Don);
    EXPECT_FLOAT_EQ(record.time, 6000);
    // Before the branch every record is lane N's.
    EXPECT_EQ(log_->events().front().lane, Branch::Normal);
    // The play ends with the walked lane's last note, which lane N did not mark.
    EXPECT_FALSE(record.last);
    EXPECT_TRUE(core_->finished());
}

TEST_F(BranchPlayTest, NormalOnlyWalksLaneNWhateverThePlayEarns) {
    const std::vector<Hit> greats = {{0}, {500}, {1000}, {1500}, {2000}, {2500}, {3000}, {3500}};
    play(oneBranch("p,50,90"), greats, 8000, "BPM:120\n", false);
    EXPECT_TRUE(decisions().empty());
    EXPECT_EQ(core_->notes(), &TjaReader::getInstance()->lanes[TjaReader::LaneN].notes);
    EXPECT_EQ(core_->branch(), Branch::Normal);
}

TEST_F(BranchPlayTest, BranchInForceChangesWhenItsStartCrosses) {
    struct InForce : PlayObserver {
        std::vector<std::pair<Branch, double>> changes;
        const PlayCore* core = nullptr;
        void onBranchInForce(Branch branch, Branch) override { changes.emplace_back(branch, core->clock); }
    } observer;
    const std::vector<Hit> greats = {{0}, {500}, {1000}, {1500}};
    // Watch from the first frame on.
    TjaReader& reader = *TjaReader::getInstance();
    ASSERT_TRUE(reader.parseCourse(
        dir_.write("chart.tja", "BPM:120\nCOURSE:Oni\n#START\n" + oneBranch("p,50,90") + "\n#END\n"),
        CourseKind::Oni));
    core_ = std::make_unique<TestCore>();
    log_ = std::make_unique<PlayLog>(*core_);
    observer.core = core_.get();
    core_->addObserver(&observer);
    PlaySettings settings;
    settings.scrollMinus = true;
    settings.branches = true;
    core_->startPlay({&reader.lanes[0].notes, &reader.lanes[1].notes, &reader.lanes[2].notes}, settings, {});
    core_->state = PlayCore::Playing;
    core_->clock = -1000;
    size_t next = 0;
    for (int t = -990; t <= 5000; t += 10) {
        core_->step(0.01, 0, true);
        core_->music = false;
        for (; next < greats.size() && greats[next].time <= core_->clock + 1e-6; ++next) {
            core_->clock = greats[next].time;
            core_->onTaikoTouch(1);
        }
        // Decided at 2000 ms, in force from the branch start at 4000 ms.
        if (core_->clock < 4000) EXPECT_EQ(core_->branch(), Branch::Normal) << core_->clock;
    }
    ASSERT_EQ(observer.changes.size(), 1u);
    EXPECT_EQ(observer.changes[0].first, Branch::Master);
    EXPECT_NEAR(observer.changes[0].second, 4000, 10);
}

}  // namespace
