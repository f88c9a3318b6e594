// Score, gauge, crown and the stored best: the arithmetic of a play's totals.

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "play/Gauge.h"
#include "play/HiScoreUpdate.h"
#include "play/Score.h"

namespace {

using play_test::CoreTest;

TEST(Score, JudgedNotePointsFollowComboStepsGogoAndBigNotes) {
    struct Case {
        int judge, combo;
        bool big, gogo;
        int32_t points;
    };
    // At combos 10, 30, 50 and 100 the base of 300 rises by 1, 2, 4 and 8 times the step of 100;
    // combos 9 and 10 straddle the first rise. Gogo multiplies by 1.2 and a big note doubles the
    // result: 300, 360, 720.
    const Case cases[] = {
        {0, 1, false, false, 300},    {1, 1, false, false, 150},  {0, 9, false, false, 300},
        {0, 10, false, false, 400},   {0, 30, false, false, 500}, {0, 50, false, false, 700},
        {0, 100, false, false, 1100}, {0, 0, true, true, 720},    {0, 1, false, true, 360},
        {2, 1, false, false, 0},
    };
    Score score;
    for (const Case& c : cases)
        EXPECT_EQ(score.pointsFor(c.judge, c.combo, c.big, c.gogo), c.points) << c.judge << " " << c.combo;
    score.setCourse(350, 0);  // unit 35: good is half, cut to a multiple of ten
    EXPECT_EQ(score.pointsFor(0, 120, false, false), 350);
    EXPECT_EQ(score.pointsFor(1, 120, false, false), 170);
}

TEST(Score, CourseValuesApplyOnlyWithAPositiveScoreInit) {
    Score keeps;
    // The rise of 50 is refused along with the zero init, so the two values are taken or left
    // together.
    keeps.setCourse(0, 50);
    EXPECT_EQ(keeps.scoreInit, 300);
    EXPECT_EQ(keeps.scoreDiff, 100);
    Score takes;
    takes.setCourse(500, 0);
    // A rise of 0 is a value of its own, not a request for the default: combo 100 then pays 500,
    // not 500 + 8 * 100.
    EXPECT_EQ(takes.scoreDiff, 0);
    EXPECT_EQ(takes.pointsFor(0, 100, false, false), 500);
}

TEST(Score, GainsLandFourTenthsOfASecondLater) {
    Score score;
    score.addScore(200);
    // 23 frames come to about 0.383 s, so the queued 200 must not show in the total yet.
    for (int i = 0; i < 23; ++i) score.update(1.0 / 60.0);
    EXPECT_EQ(score.total, 0);
    score.update(1.0 / 60.0);  // the 24th frame
    EXPECT_EQ(score.total, 200);
}

TEST(Gauge, PointsComeFromCourseLevelAndNoteCount) {
    struct Case {
        int kind, level;
        float good, bad, k;
    };
    // For kind 0 only k moves with the level, while for kind 1 the bad factor also grows, from
    // -0.5 at level 2 to -1 at level 7.
    const Case cases[] = {
        {0, 1, 0.75f, -0.5f, 0.36f},           {0, 3, 0.75f, -0.5f, 0.38f},      {0, 5, 0.75f, -0.5f, 0.44f},
        {1, 2, 0.75f, -0.5f, 0.456275f},       {1, 4, 0.75f, -0.75f, 0.492315f}, {1, 7, 0.75f, -1.f, 0.525f},
        {2, 4, 0.75f, -1.1666666f, 0.484095f}, {2, 9, 0.75f, -1.25f, 0.481195f}, {3, 0, 0.5f, -2.f, 0.613f},
        {3, 7, 0.5f, -1.6f, 0.566025f},        {4, 8, 0.5f, -2.f, 0.56f},        {5, 10, 0.5f, -2.f, 0.613f},
    };
    for (const Case& c : cases) {
        Gauge gauge;
        gauge.calcGaugePoint(c.kind, c.level, 100);
        EXPECT_FLOAT_EQ(gauge.goodFactor, c.good) << c.kind << "/" << c.level;
        EXPECT_FLOAT_EQ(gauge.badFactor, c.bad) << c.kind << "/" << c.level;
        // Of 100 notes, 100 * k greats fill the gauge up to the clear line: 36 greats for kind 0
        // at level 1.
        EXPECT_FLOAT_EQ(gauge.greatPoint, Gauge::clearLineFor(c.kind) / (100 * c.k))
            << c.kind << "/" << c.level;
    }
    // The table takes its clear line from `clearLineFor`, so a wrong line there could go
    // unnoticed; this case pins the resulting number itself.
    Gauge oni;
    oni.calcGaugePoint(3, 9, 500);
    EXPECT_NEAR(oni.greatPoint, 0.261, 0.001);
}

TEST(Gauge, ValueStaysWithinZeroAndHundred) {
    Gauge gauge;
    gauge.calcGaugePoint(0, 1, 100);  // 60 ÷ 36 per great
    gauge.value = 0.1f;
    gauge.addPoint(2);
    EXPECT_EQ(gauge.value, 0.f);
    gauge.value = 99.9f;
    gauge.addPoint(0);
    EXPECT_EQ(gauge.value, 100.f);
    // The argument of `addPoint` is also the index into the counts, and a judgement whose points
    // were cut off at 0 or 100 is still counted.
    EXPECT_EQ(gauge.counts, (std::array<int32_t, 3>{1, 0, 1}));
    Gauge easy;
    easy.calcGaugePoint(0, 1, 100);
    // 35 greats give about 58.3, short of the line at 60; the 36th reaches it.
    for (int i = 0; i < 35; ++i) easy.addPoint(0);
    EXPECT_FALSE(easy.isClear());
    easy.addPoint(0);
    EXPECT_TRUE(easy.isClear());
}

TEST_F(CoreTest, CrownIsTheLastConditionThatHolds) {
    struct Case {
        float value;
        int32_t bad;
        int32_t crown;
    };
    // The full combo (4) needs no clear: it holds at a gauge of 10 with the line at 80, and it
    // outranks the full gauge (3) when both hold.
    const Case cases[] = {{10.f, 1, 1}, {80.f, 1, 2}, {100.f, 3, 3}, {10.f, 0, 4}, {100.f, 0, 4}};
    // The one note gives the course something to hit, without which no bads would not earn crown
    // 4. The counts are set by hand below, so it is never played.
    add(NoteKind::Don, 1000.f);
    start();
    for (const Case& c : cases) {
        core().gauge.clearLine = 80;
        core().gauge.value = c.value;
        core().gauge.counts = {10, 0, c.bad};
        EXPECT_EQ(core().crown(), c.crown) << c.value << " " << c.bad;
    }
    // Nothing to hit: no bad, yet no full combo either.
    reset();
    start();
    EXPECT_EQ(core().crown(), 1);
}

TEST_F(CoreTest, DancersFollowTheClearRate) {
    struct DancerLog : PlayObserver {
        int dancers = 0;
        void onCondition(int count, bool, bool, bool) override { dancers = count; }
    } dancers;
    core().addObserver(&dancers);
    core().gauge.clearLine = 70;
    // Each quarter of the clear line, here 17.5, brings one more dancer to the first one; past the
    // line the number stays at 5.
    for (auto [value, count] :
         {std::pair{0.f, 1}, {17.5f, 2}, {35.f, 3}, {52.5f, 4}, {70.f, 5}, {100.f, 5}}) {
        core().gauge.value = value;
        core().checkCondition();
        EXPECT_EQ(dancers.dancers, count) << value;
    }
}

TEST(HiScore, RateIsRoundedAndKeptBelowHundredWithABad) {
    struct Case {
        int32_t great, good, bad, rate;
    };
    // A good counts as a whole hit here, unlike in the dan accuracy: 400 + 20 of 423 is 99.3, so
    // 99. 999 of 1000 would round to 100 but is held at 99 by its bad, and no judgements at all
    // give 0.
    for (Case c : {Case{400, 20, 3, 99}, Case{999, 0, 1, 99}, Case{1000, 0, 0, 100}, Case{1, 1, 2, 50},
                   Case{0, 0, 0, 0}, Case{98, 2, 0, 100}, Case{995, 0, 1, 99}, Case{1, 1, 1, 67},
                   Case{1, 0, 1, 50}, Case{0, 0, 5, 0}, Case{0, 3, 0, 100}}) {
        EXPECT_EQ(hitRate({c.great, c.good, c.bad}), c.rate) << c.great << "/" << c.good << "/" << c.bad;
    }
}

TEST(HiScore, ABetterScoreOrCrownIsStoredAndSaved) {
    struct Case {
        HiScore before;
        int32_t score;
        std::array<int32_t, 3> counts;
        int32_t crown;
        HiScore after;
        bool beaten, save;
    };
    // The `HiScore` values are score, crown and rate. The rate goes with the score, not with its
    // own best: a lower score at 100 percent leaves 99 stored, and a higher one at 50 percent
    // replaces 100.
    const Case cases[] = {
        // First play: score, rate and crown stored.
        {{0, 0, 0}, 123450, {400, 20, 3}, 2, {123450, 2, 99}, true, true},
        // Lower score, better crown: only the crown.
        {{123450, 2, 99}, 100000, {420, 0, 0}, 4, {123450, 4, 99}, false, true},
        // Lower score, same crown: nothing.
        {{123450, 4, 99}, 100, {1, 0, 0}, 4, {123450, 4, 99}, false, false},
        // Higher score, worse crown: score and rate; the crown stays.
        {{1000, 4, 100}, 2000, {5, 0, 5}, 1, {2000, 4, 50}, true, true},
        // A score without judgements (rolls only) keeps the stored rate.
        {{0, 1, 77}, 400, {0, 0, 0}, 4, {400, 4, 77}, true, true},
    };
    for (const Case& c : cases) {
        // `updateHiScore` changes the best in place, so it works on a copy of the case's value.
        HiScore best = c.before;
        const HiScoreChange change = updateHiScore(best, c.score, c.counts, c.crown);
        EXPECT_EQ(best.score, c.after.score) << c.score;
        EXPECT_EQ(best.crown, c.after.crown) << c.score;
        EXPECT_EQ(best.rate, c.after.rate) << c.score;
        EXPECT_EQ(change.beaten, c.beaten) << c.score;
        EXPECT_EQ(change.save, c.save) << c.score;
    }
}

}  // namespace
