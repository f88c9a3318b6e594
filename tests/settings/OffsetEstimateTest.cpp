// The calibration estimate: a median that stray taps do not move, and the pairing of taps with
// the beats they were aimed at.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "settings/OffsetEstimate.h"

namespace {

constexpr double kTrueOffset = 23.0;

// A steady player's taps: within 5 ms of the offset and symmetric around it (a tap on the offset
// when the count is odd, then pairs ±1 … ±5 ms), so their median is the offset.
std::vector<double> steadyTaps(int count) {
    std::vector<double> taps;
    if (count % 2) taps.push_back(kTrueOffset);
    for (int pair = 0; pair < count / 2; ++pair) {
        const double off = 1 + pair % 5;
        taps.push_back(kTrueOffset - off);
        taps.push_back(kTrueOffset + off);
    }
    return taps;
}

double deviation(const std::vector<double>& values) {
    double mean = 0;
    for (double v : values) mean += v;
    mean /= values.size();
    double squares = 0;
    for (double v : values) squares += (v - mean) * (v - mean);
    return std::sqrt(squares / values.size());
}

struct OutlierCase {
    int percent;
    int outliers;  // of 32 taps after them
};

class OffsetEstimateOutliers : public testing::TestWithParam<OutlierCase> {};

TEST_P(OffsetEstimateOutliers, StrayTapsAreRejectedAndDoNotMoveTheMedian) {
    const OutlierCase c = GetParam();
    const int steady = 32 - c.outliers;
    std::vector<double> taps = steadyTaps(steady);
    const double steadySpread = deviation(taps);
    // Missed beats and double taps, all late, so that keeping any would pull the median up.
    for (int i = 0; i < c.outliers; ++i) taps.push_back(120.0 + 37 * i);

    const OffsetEstimate estimate = estimateOffset(taps);
    EXPECT_EQ(estimate.used, steady) << c.percent << " %";
    EXPECT_EQ(estimate.rejected, c.outliers);
    EXPECT_NEAR(estimate.offset, kTrueOffset, 1e-9);
    EXPECT_NEAR(estimate.spread, steadySpread, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Shares, OffsetEstimateOutliers,
                         testing::Values(OutlierCase{0, 0}, OutlierCase{10, 3}, OutlierCase{30, 10}));

TEST(OffsetEstimate, RejectionNeverBitesWithin15MsOfTheMedian) {
    // Identical taps make the median absolute deviation 0; the floor still keeps a tap 15 ms off.
    std::vector<double> taps(9, 40.0);
    taps.push_back(40.0 + kMinRejectMs);
    taps.push_back(40.0 - kMinRejectMs - 0.5);
    const OffsetEstimate estimate = estimateOffset(taps);
    EXPECT_EQ(estimate.used, 10);
    EXPECT_EQ(estimate.rejected, 1);
    EXPECT_EQ(estimate.offset, 40.0);
}

TEST(OffsetEstimate, WideScatterWidensTheRejectionLimit) {
    // Median 0, deviations 0, 10, 10, 20, 20, 30, 30: their median is 20, the limit 60 ms.
    const OffsetEstimate estimate = estimateOffset({0, -10, 10, -20, 20, -30, 30, 59, -61});
    EXPECT_EQ(estimate.used, 8);
    EXPECT_EQ(estimate.rejected, 1);
}

TEST(OffsetEstimate, EvenCountsTakeTheMeanOfTheMiddleTwo) {
    const OffsetEstimate estimate = estimateOffset({10, 2, 8, 4});
    EXPECT_EQ(estimate.offset, 6.0);
    EXPECT_EQ(estimate.used, 4);
}

TEST(OffsetEstimate, NoTapsGiveTheZeroEstimate) {
    const OffsetEstimate estimate = estimateOffset({});
    EXPECT_EQ(estimate.offset, 0.0);
    EXPECT_EQ(estimate.spread, 0.0);
    EXPECT_EQ(estimate.used, 0);
    EXPECT_EQ(estimate.rejected, 0);
}

TEST(BeatDifferences, EachTapPairsWithItsNearestBeatFromTheFirst) {
    const std::vector<double> differences = beatDifferences({-30, 12, 249, 251, 1490, 10020}, 500);
    EXPECT_EQ(differences, (std::vector<double>{-30, 12, 249, -249, -10, 20}));
}

}  // namespace
