// One calibration run: which taps count and what they add up to.

#include <gtest/gtest.h>

#include "settings/CalibrationSession.h"

namespace {

using Session = CalibrationSession;

TEST(CalibrationSession, BeatsFallEvery500MsAfterTheLeadIn) {
    EXPECT_EQ(Session::beatTime(0), 500.0);
    EXPECT_EQ(Session::beatTime(35), 18000.0);
    const std::pair<double, int> cases[] = {{0, 0},    {499.9, 0},    {500, 1},    {999.9, 1}, {1000, 2},
                                            {2000, 4}, {17999.9, 35}, {18000, 36}, {30000, 36}};
    for (auto [at, beats] : cases) EXPECT_EQ(Session::beatsBy(at), beats) << at;
}

TEST(CalibrationSession, OnlyTapsAroundTheTappedBeatsCount) {
    Session session;
    // The fifth beat (the first to tap on) is at 2500 ms; the last at 18000.
    EXPECT_FALSE(session.tap(600));  // while taking in the first four
    EXPECT_FALSE(session.tap(2249.9));
    EXPECT_TRUE(session.tap(2250));
    EXPECT_TRUE(session.tap(18249.9));
    EXPECT_FALSE(session.tap(18250));
    EXPECT_EQ(session.tapCount(), 2);
    EXPECT_FALSE(session.finished(18249.9));
    EXPECT_TRUE(session.finished(18250));
}

TEST(CalibrationSession, TapsLateByTheSameAmountGiveThatOffset) {
    Session session;
    for (int k = Session::kListenBeats; k < Session::kBeats; ++k)
        ASSERT_TRUE(session.tap(Session::beatTime(k) + 37 + (k % 3) - 1));
    // One tap that belongs to no beat, half way between two.
    ASSERT_TRUE(session.tap(Session::beatTime(10) + 250));
    const OffsetEstimate estimate = session.estimate();
    EXPECT_DOUBLE_EQ(estimate.offset, 37);
    EXPECT_EQ(estimate.used, 32);
    EXPECT_EQ(estimate.rejected, 1);
}

TEST(CalibrationSession, EarlyTapsPairWithTheBeatTheyAnticipate) {
    Session session;
    for (int k = Session::kListenBeats; k < Session::kBeats; ++k)
        ASSERT_TRUE(session.tap(Session::beatTime(k) - 180));
    EXPECT_DOUBLE_EQ(session.estimate().offset, -180);
}

TEST(CalibrationSession, ARollOnTheKeyIsCutOff) {
    Session session;
    int kept = 0;
    for (int i = 0; i < 200; ++i) kept += session.tap(3000 + i * 10);
    EXPECT_EQ(kept, Session::kMaxTaps);
}

}  // namespace
