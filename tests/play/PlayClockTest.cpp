// The play clock against a heard music position: exact when they agree, drift and offsets taken
// out smoothly (never backwards, never more than 1 ms off the wall clock's step in a frame),
// forward gaps over 2 s taken at once, and reads between frames at the clock's rate.

#include "play/PlayClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Music heard from wall instant `startWall` on at clock `startClock`, its samples running `ppm`
// millionths fast.
struct Music {
    double startWall = 0.0;
    double startClock = 0.0;
    double ppm = 0.0;
    double heard(double wall) const { return startClock + (wall - startWall) * (1.0 + ppm * 1e-6); }
};

struct Trace {
    double worstStepChange = 0.0;  ///< |clock step − wall step| over all frames, ms
    double leastStep = 1e9;        ///< smallest clock step, ms
    double worstSettled = 0.0;     ///< |clock − heard| after `settleMs`, ms
};

// Frames of `frameMs(i)` for `totalMs`, the music heard throughout.
Trace play(PlayClock& clock, const Music& music, double totalMs, double settleMs,
           const std::function<double(int)>& frameMs) {
    Trace run;
    double wall = 0.0;
    clock.reset(music.heard(0.0), 0.0);
    for (int i = 0; wall < totalMs; ++i) {
        const double step = frameMs(i);
        const double before = clock.now();
        wall += step;
        clock.update(wall, step, music.heard(wall));
        const double moved = clock.now() - before;
        run.leastStep = std::min(run.leastStep, moved);
        run.worstStepChange = std::max(run.worstStepChange, std::abs(moved - step));
        if (wall >= settleMs)
            run.worstSettled = std::max(run.worstSettled, std::abs(clock.now() - music.heard(wall)));
    }
    return run;
}

TEST(PlayClock, WithoutMusicItRunsOnTheWallClockAndReadsBetweenFrames) {
    PlayClock clock;
    clock.reset(-2000.0, 500.0);
    clock.update(516.0, 16.0, std::nullopt);
    EXPECT_DOUBLE_EQ(clock.now(), -1984.0);
    EXPECT_DOUBLE_EQ(clock.at(520.25), -1979.75);
    // A frame that takes no time drops the wall time since the last.
    clock.update(9000.0, 0.0, std::nullopt);
    EXPECT_DOUBLE_EQ(clock.now(), -1984.0);
    EXPECT_DOUBLE_EQ(clock.at(9004.0), -1980.0);
    clock.update(9010.0, 10.0, std::nullopt);
    EXPECT_DOUBLE_EQ(clock.now(), -1974.0);
}

TEST(PlayClock, MusicHeardWhereTheClockIsLeavesItExactAtEveryFrameRate) {
    for (double fps : {30.0, 60.0, 75.0, 120.0, 144.0, 240.0}) {
        PlayClock clock;
        const Trace run = play(clock, {0.0, -1500.0, 0.0}, 60000.0, 0.0, [&](int) { return 1000.0 / fps; });
        EXPECT_LT(run.worstSettled, 1e-6) << fps;
        EXPECT_LT(run.worstStepChange, 1e-6) << fps;
    }
}

TEST(PlayClock, DriftingMusicIsFollowedWithinAMillisecondWithoutJumps) {
    struct Case {
        double ppm;
        double fps;
    };
    for (const Case c :
         {Case{1000, 60}, Case{-1000, 60}, Case{1000, 144}, Case{-1000, 30}, Case{1000, 240}}) {
        PlayClock clock;
        // Five minutes; settled after ten seconds.
        const Trace run =
            play(clock, {0.0, 0.0, c.ppm}, 300000.0, 10000.0, [&](int) { return 1000.0 / c.fps; });
        EXPECT_LT(run.worstSettled, 1.0) << c.ppm << " ppm at " << c.fps;
        EXPECT_LE(run.worstStepChange, 1.0 + 1e-9) << c.ppm << " ppm at " << c.fps;
        EXPECT_GT(run.leastStep, 0.0);
    }
}

TEST(PlayClock, AtANominalRateItFollowsMusicHeardAtThatRateAndLearnsOnlyTheCardsDrift) {
    struct Case {
        double rate;
        double ppm;
    };
    for (const Case c : {Case{0.5, 0}, Case{0.75, 0}, Case{0.75, 1000}, Case{1.25, -1000}, Case{1.5, 0}}) {
        PlayClock clock;
        clock.setNominalRate(c.rate);
        // The music's own seconds pass at the rate (and the card's drift) per wall second.
        const double perWall = c.rate * (1.0 + c.ppm * 1e-6);
        double wall = 0.0;
        clock.reset(-500.0, 0.0);
        double worstStep = 0.0;
        for (int i = 0; i < 60 * 120; ++i) {
            const double before = clock.now();
            wall += 1000.0 / 60.0;
            clock.update(wall, 1000.0 / 60.0, -500.0 + wall * perWall);
            if (wall > 10000.0)
                EXPECT_NEAR(clock.now(), -500.0 + wall * perWall, 1.0) << c.rate << " " << wall;
            worstStep = std::max(worstStep, std::abs(clock.now() - before - 1000.0 / 60.0 * c.rate));
        }
        EXPECT_NEAR(clock.rate(), perWall, 1e-4) << c.rate;
        EXPECT_LE(worstStep, 1.0 + 1e-9) << c.rate;
    }
}

TEST(PlayClock, AnOffsetIsSlewedOutAtAMillisecondAFrameAtMost) {
    for (double offset : {-150.0, 80.0, 1900.0}) {
        PlayClock clock;
        Music music{0.0, offset, 0.0};
        double wall = 0.0;
        clock.reset(0.0, 0.0);
        double worst = 0.0;
        for (int i = 0; i < 60 * 60; ++i) {
            const double before = clock.now();
            wall += 1000.0 / 60.0;
            clock.update(wall, 1000.0 / 60.0, music.heard(wall));
            const double moved = clock.now() - before;
            worst = std::max(worst, std::abs(moved - 1000.0 / 60.0));
            EXPECT_GT(moved, 0.0);
        }
        EXPECT_LE(worst, 1.0 + 1e-9) << offset;
        // A minute later the difference is gone.
        EXPECT_NEAR(clock.now(), music.heard(wall), 0.5) << offset;
    }
}

TEST(PlayClock, MusicMoreThanTwoSecondsAheadIsJumpedToAndBehindNeverTurnsItBack) {
    PlayClock clock;
    clock.reset(0.0, 0.0);
    clock.update(16.0, 16.0, 16.0 + 2500.0);
    EXPECT_DOUBLE_EQ(clock.now(), 2516.0);
    EXPECT_DOUBLE_EQ(clock.rate(), 1.0);
    // The music 3 s behind: the clock slows down but goes on.
    double last = clock.now();
    for (int i = 2; i < 600; ++i) {
        clock.update(16.0 * i, 16.0, 16.0 * i - 3000.0);
        EXPECT_GT(clock.now(), last);
        last = clock.now();
    }
}

TEST(PlayClock, AHitchOfAHundredMillisecondsKeepsTheClockOnTheMusic) {
    PlayClock clock;
    const Trace run =
        play(clock, {0.0, 0.0, 0.0}, 20000.0, 0.0, [](int i) { return i == 300 ? 100.0 : 1000.0 / 60.0; });
    EXPECT_LT(run.worstSettled, 1e-6);
    // And an instant inside the long frame reads where the music was.
    clock.reset(0.0, 0.0);
    clock.update(16.0, 16.0, 16.0);
    EXPECT_DOUBLE_EQ(clock.at(16.0 + 73.0), 89.0);
}

TEST(PlayClock, UnevenFramesAroundTheMusicStayOnIt) {
    PlayClock clock;
    const std::vector<double> frames = {16.7, 8.3, 33.4, 6.9, 16.6, 2.1, 40.0, 11.1};
    const Trace run = play(clock, {0.0, 0.0, 700.0}, 120000.0, 10000.0,
                           [&](int i) { return frames[size_t(i) % frames.size()]; });
    EXPECT_LT(run.worstSettled, 1.0);
    EXPECT_LE(run.worstStepChange, 1.0 + 1e-9);
}

}  // namespace
