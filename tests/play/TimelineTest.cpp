// The play clock, the walk over the lane (shown, missed, retired records), gogo time, the
// balloon end of the frame update without negative scrolls, and leaving.

#include <gtest/gtest.h>

#include <algorithm>

#include "CoreFixture.h"

namespace {

using play_test::CoreTest;
constexpr double kFrame = 1000.0 / 60.0;

bool contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

TEST_F(CoreTest, TheClockStartsEarlyEnoughForTheFirstRecordAndTheOffset) {
    struct Case {
        float speed;
        double offset;
        double start;
    };
    const Case cases[] = {
        {1.f, 0.0, -2000.0},    {0.5f, 0.0, -2880.0},
        {1.f, 0.5, -2500.0},    {0.f, 0.0, -2000.0},     // a first record that stands still needs no lead-in
        {-1.f, 0.0, -2000.0},                            // nor one coming from the left
        {0.1f, 0.0, -10000.0},  {1e-9f, 0.0, -10000.0},  // at most 10 s before a crawling one
        {1e-9f, 0.5, -10500.0},
    };
    for (const Case& c : cases) {
        reset();
        settings_.scoreOffset = c.offset;
        add(NoteKind::Don, 0.f, 0.f, 0, c.speed);
        start(true, false, true);
        core().step(0.0, 0.0, false);  // not visible yet: nothing moves
        EXPECT_EQ(core().state, PlayCore::Waiting);
        core().step(kFrame / 1000, 0.0, true);
        EXPECT_EQ(core().state, PlayCore::Playing);
        EXPECT_DOUBLE_EQ(core().clock, c.start) << c.speed << " " << c.offset;
        // The music starts when the clock reaches minus the offset, within half a frame.
        int frames = 0;
        while (!core().music && frames++ < 700) core().step(kFrame / 1000, 5000.0, true);
        EXPECT_EQ(core().musicStarts, 1);
        EXPECT_NEAR(core().clock, -c.offset * 1000.0, kFrame / 2);
        EXPECT_EQ(core().lastWallTime(), 5000.0);
    }
    settings_.scoreOffset = 0.0;
}

TEST_F(CoreTest, FramesOfASteadyRateMeetTheMusicsStartOneLatencyEarlyExactly) {
    struct Case {
        double fps;
        double offset;
        double latency;
    };
    for (const Case c : {Case{60, 0, 0}, Case{144, 0.5, 0}, Case{30, -0.25, 0.04}, Case{240, 0, 0.0113}}) {
        reset();
        settings_.scoreOffset = c.offset;
        settings_.frameMs = 1000.0 / c.fps;
        core().latency = c.latency;
        add(NoteKind::Don, 0.f);
        start(true, false, true);
        core().step(1.0 / c.fps, 0.0, true);
        double wall = 0.0;
        int frames = 0;
        while (!core().music && frames++ < 2000) core().step(1.0 / c.fps, wall += 1000.0 / c.fps, true);
        EXPECT_NEAR(core().clock, -c.offset * 1000.0 - c.latency * 1000.0, 1e-6) << c.fps;
        // The first sample is heard one latency later, as the clock reaches the start.
        ASSERT_TRUE(core().musicStartWall());
        EXPECT_NEAR(*core().musicStartWall(), wall + c.latency * 1000.0, 1e-6) << c.fps;
    }
    settings_.scoreOffset = 0.0;
    settings_.frameMs = 0.0;
}

TEST_F(CoreTest, WhileTheMusicPlaysTheClockFollowsTheWallClockInDoublePrecision) {
    add(NoteKind::Don, 500000.f);
    start();
    core().music = true;  // the wall clock of the previous frame is 0
    // Three minutes of exact frames: a float clock would be several milliseconds off by now.
    for (int i = 1; i <= 10800; ++i) core().step(1.0 / 60.0, i * kFrame, true);
    EXPECT_NEAR(core().clock, 180000.0, 0.01);
}

TEST_F(CoreTest, TheWalkStopsAtTheFirstRecordPastTheRightEdgeUnlessScrollsChange) {
    for (bool scrollUsed : {false, true}) {
        reset();
        add(NoteKind::Don, 2000.f);                // 2000 units away
        add(NoteKind::Don, 3000.f, 0.f, 0, 0.1f);  // slow: 300 units away
        start(true, scrollUsed);
        core().clock = 0.0;
        frameTo(1.0);
        EXPECT_EQ(contains(reports_.shown, 1), scrollUsed);
        EXPECT_FALSE(contains(reports_.shown, 0));
    }
}

TEST_F(CoreTest, RetirementOfTheTwoFrameUpdates) {
    settings_.judge[2] = 400;  // a bad window wider than the old retirement distance
    // Without negative scrolls a record 300 units left is retired, a miss though still in the window.
    add(NoteKind::Don, 1000.f);
    add(NoteKind::Don, 9000.f);
    start(false);
    core().clock = 1290.0;
    frameTo(1300.0);
    EXPECT_EQ(core().cursor(), 0);
    frameTo(1301.0);
    EXPECT_EQ(core().cursor(), 1);
    EXPECT_EQ(reports_.retired, std::vector<int>{0});
    EXPECT_EQ(eventTypes(), std::vector<std::string>{"miss 0"});

    // With them it stays shown, missed once late, until it is off screen.
    reset();
    add(NoteKind::Don, 1000.f);
    add(NoteKind::Don, 9000.f);
    start(true);
    core().clock = 1290.0;
    frameTo(1301.0);
    EXPECT_TRUE(contains(reports_.shown, 0));
    frameTo(1400.0);  // 400 late: missed, still shown
    EXPECT_EQ(eventTypes(), std::vector<std::string>{"miss 0"});
    EXPECT_TRUE(contains(reports_.shown, 0));
    frameTo(2280.0);
    EXPECT_EQ(core().cursor(), 0);
    frameTo(2281.0);
    EXPECT_EQ(core().cursor(), 1);
    EXPECT_EQ(eventTypes(), std::vector<std::string>{"miss 0"});  // retiring a missed note is no second miss
    settings_.judge[2] = 210;
}

TEST_F(CoreTest, ARecordFourSecondsBehindTheClockIsRetiredWhateverItsSpeed) {
    // At a scroll near 0 a record never leaves the screen; the play must still end.
    const struct Case {
        const char* name;
        int32_t kind;
        float speed;
        bool scrollMinus;
        double retiredAfter;  // the record's time, or its end, and 4 s
    } cases[] = {
        {"don", NoteKind::Don, 1e-6f, true, 5000.0},
        {"don, old update", NoteKind::Don, 1e-6f, false, 5000.0},
        {"don from the left", NoteKind::Don, -1e-6f, true, 5000.0},
        {"roll", NoteKind::Yellow, 1e-6f, true, 6000.0},
        {"roll, old update", NoteKind::Yellow, 1e-6f, false, 6000.0},
        {"balloon", NoteKind::Balloon, 1e-6f, true, 6000.0},
        {"balloon, old update", NoteKind::Balloon, 1e-6f, false, 6000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        add(c.kind, 1000.f, 2000.f, 5, c.speed);
        start(c.scrollMinus);
        core().clock = 0.0;
        const bool balloon = c.kind == NoteKind::Balloon;
        for (double at = kFrame; at <= c.retiredAfter; at += kFrame) {
            frameTo(at);
            if (balloon && at > 1500.0 && at <= 1500.0 + kFrame) core().onTaikoTouch(1);  // one of its 5 hits
        }
        frameTo(c.retiredAfter);
        EXPECT_EQ(core().cursor(), 0) << "not before";
        frameTo(c.retiredAfter + 1.0);
        EXPECT_EQ(core().cursor(), 1);
        EXPECT_EQ(reports_.retired, std::vector<int>{0});
        if (NoteKind::isHitNote(c.kind)) EXPECT_EQ(eventTypes(), std::vector<std::string>{"miss 0"});
        if (balloon) {
            EXPECT_EQ(reports_.balloonRemaining, std::vector<int>{4});
            EXPECT_EQ(reports_.balloonEnds, 1) << "the balloon being hit ends";
        }
        // With the lane empty the play ends as it does after any last record.
        for (int frame = 0; frame < 200 && core().exits.empty(); ++frame) frameTo(core().clock + kFrame);
        EXPECT_EQ(core().exits, std::vector<PlayCore::Exit>{PlayCore::Exit::Result});
    }
}

TEST_F(CoreTest, ARecordWithNegativeSpeedComesFromTheLeft) {
    add(NoteKind::Don, 2000.f, 0.f, 0, -1.f);
    add(NoteKind::Don, 9000.f);
    start(true);
    frameTo(700.0);
    EXPECT_FALSE(contains(reports_.shown, 0));
    frameTo(720.0);  // offset −1280
    ASSERT_TRUE(contains(reports_.shown, 0));
    EXPECT_DOUBLE_EQ(reports_.shownOffsets.front(), -1280.0);
    hitAt(2000.0, 1);
    EXPECT_EQ(eventTypes(), std::vector<std::string>{"great 0"});
}

TEST_F(CoreTest, GogoTimeFollowsTheRecordsCrossingTheJudgementPoint) {
    add(NoteKind::Don, 1000.f).gogo = true;
    add(NoteKind::Don, 2000.f);
    add(NoteKind::Don, 9000.f);
    start(true);
    core().clock = 900.0;
    frameTo(1000.0);
    EXPECT_TRUE(core().gogoOn());
    frameTo(1999.0);
    frameTo(2000.0);
    EXPECT_FALSE(core().gogoOn());
    EXPECT_EQ(reports_.gogo, (std::vector<bool>{true, false}));
}

TEST_F(CoreTest, WithoutNegativeScrollsAnEndedBalloonNoLongerEndsTheNextOne) {
    // The first balloon ends 100 units before the second starts and is retired only 300 units on;
    // the second must still count its hits from its first one.
    add(NoteKind::Balloon, 1000.f, 2000.f, 20);
    add(NoteKind::Balloon, 2100.f, 2400.f, 10);
    add(NoteKind::Don, 9000.f);
    start(false);
    core().clock = 1990.0;
    for (double at = 2000.0; at < 2400.0; at += kFrame) {
        frameTo(at);
        if (at >= 2100.0) core().onTaikoTouch(1);
    }
    EXPECT_EQ(eventTypes(), std::vector<std::string>{"burst 1"});
    EXPECT_EQ(reports_.balloonRemaining, (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(CoreTest, AnUnburstBalloonEndsItsDisplayWithoutAMiss) {
    for (bool scrollMinus : {true, false}) {
        reset();
        add(NoteKind::Balloon, 1000.f, 1500.f, 20);
        add(NoteKind::Don, 9000.f);
        start(scrollMinus);
        hitAt(1200.0, 1);
        frameTo(1499.0);
        EXPECT_EQ(reports_.balloonEnds, 0);
        frameTo(1501.0);
        EXPECT_EQ(reports_.balloonEnds, 1);
        EXPECT_EQ(core().currentBalloon(), nullptr);
        EXPECT_EQ(core().combo.count, 0);
        EXPECT_EQ(core().gauge.counts[2], 0);
    }
}

TEST_F(CoreTest, TheFullComboVoiceFollowsTheLastNoteAndTheEndWaitsForItWithNegativeScrolls) {
    settings_.fullComboVoice = true;
    settings_.fullComboVoiceDelay = 500;
    for (bool scrollMinus : {true, false}) {
        reset();
        add(NoteKind::Don, 1000.f);
        start(scrollMinus);
        hitAt(1000.0, 1);
        ASSERT_TRUE(core().finished());
        for (int i = 1; i <= 29; ++i) frameTo(1000.0 + i * kFrame);  // just under 0.5 s
        EXPECT_TRUE(core().voices.empty());
        frameTo(1000.0 + 30 * kFrame);
        frameTo(1000.0 + 31 * kFrame);
        EXPECT_EQ(core().voices, std::vector<bool>{scrollMinus});
        for (int i = 32; i < 400; ++i) frameTo(1000.0 + i * kFrame);
        EXPECT_EQ(core().voices.size(), 1u);
    }
    // The end waits while the voice plays.
    reset();
    add(NoteKind::Don, 1000.f);
    start(true);
    hitAt(1000.0, 1);
    frameTo(1100.0);
    core().voicePlaying = true;
    for (int i = 0; i < 400; ++i) frameTo(1100.0 + i * kFrame);
    EXPECT_TRUE(core().exits.empty());
    core().voicePlaying = false;
    frameTo(9000.0);
    EXPECT_EQ(core().exits, std::vector<PlayCore::Exit>{PlayCore::Exit::Result});
    // No voice after a bad.
    reset();
    add(NoteKind::Don, 1000.f);
    start(true);
    hitAt(1180.0, 1);
    for (int i = 1; i < 100; ++i) frameTo(1180.0 + i * kFrame);
    EXPECT_TRUE(core().voices.empty());
    settings_.fullComboVoice = false;
}

TEST_F(CoreTest, LeavingHonoursTheState) {
    add(NoteKind::Don, 9000.f);
    start();
    core().state = PlayCore::Halted;
    core().homeEvent();
    frameTo(10.0);
    EXPECT_TRUE(core().exits.empty());  // the home event waits for a playing frame
    core().backKey();
    EXPECT_EQ(core().exits, std::vector<PlayCore::Exit>{PlayCore::Exit::Oversize});
    EXPECT_EQ(core().state, PlayCore::Leaving);
    core().backKey();  // ignored while leaving
    EXPECT_EQ(core().exits.size(), 1u);

    reset();
    add(NoteKind::Don, 9000.f);
    start();
    core().homeEvent();
    frameTo(10.0);
    EXPECT_EQ(core().exits, std::vector<PlayCore::Exit>{PlayCore::Exit::Home});
}

}  // namespace

namespace {

using play_test::CoreTest;

TEST_F(CoreTest, TheDisplayOffsetMovesTheNotesPictureButNotItsJudgement) {
    for (double offset : {0.0, 20.0, -35.0}) {
        reset();
        settings_.displayOffsetMs = offset;
        add(NoteKind::Don, 1000.f);
        add(NoteKind::Don, 9000.f);
        start();
        core().clock = 880.0;
        frameTo(900.0);
        ASSERT_FALSE(reports_.shownOffsets.empty());
        // Drawn later by the offset: further from the judgement point.
        EXPECT_DOUBLE_EQ(reports_.shownOffsets.front(), 100.0 + offset) << offset;
        hitAt(1000.0, 1);
        ASSERT_EQ(reports_.errors.size(), 1u);
        EXPECT_DOUBLE_EQ(reports_.errors.front(), 0.0) << offset;
    }
    settings_.displayOffsetMs = 0.0;
}

}  // namespace
