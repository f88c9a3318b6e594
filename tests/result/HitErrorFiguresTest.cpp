// The timing figures of the result screen, from a play's hit errors.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "result/HitErrorFigures.h"

namespace {

TEST(HitErrorFigures, EarlyAndLateCountOnlyHitsOutsideTheGreatWindow) {
    // Great is |error| < 50: ±50 itself is outside, ±49.9 inside.
    const HitErrorFigures f = hitErrorFigures({-120, -50, -49.9, 0, 12, 49.9, 50, 80, 200}, 50, 210);
    // The count takes in all nine hits, great ones too. Early are -120 and -50, late are 50, 80
    // and 200.
    EXPECT_EQ(f.count, 9);
    EXPECT_EQ(f.early, 2);
    EXPECT_EQ(f.late, 3);
}

TEST(HitErrorFigures, MeanDeviationAndMedian) {
    const HitErrorFigures f = hitErrorFigures({-6, 2, 10, 14, 30}, 50, 210);
    // The sum is 50 over five hits.
    EXPECT_DOUBLE_EQ(f.mean, 10);
    // Squares around 10: 256, 64, 0, 16, 400 → 736 / 5.
    EXPECT_DOUBLE_EQ(f.deviation, std::sqrt(147.2));
    EXPECT_DOUBLE_EQ(f.median, 10);
    // With an even number of hits the median is the mean of the middle two: (2 + 14) / 2 = 8.
    EXPECT_DOUBLE_EQ(hitErrorFigures({-6, 2, 14, 30}, 50, 210).median, 8);
}

TEST(HitErrorFigures, HistogramBinsSpanTheBadWindowAndCatchWhatLiesBeyond) {
    // 15 bins of 28 ms from −210: bin 7 holds −14 … 14.
    const HitErrorFigures f =
        hitErrorFigures({-300, -210, -182.1, -182, -14.1, -14, 0, 13.9, 14, 209.9, 210, 400}, 50, 210);
    // A bin includes its lower edge: (-182 + 210) / 28 is exactly 1, while -182.1 still falls in
    // bin 0. An error of 210 would come to bin 15, so it is held in the last bin, 14, as 400 is,
    // and -300 is held in bin 0.
    std::array<int32_t, HitErrorFigures::kBins> expected{};
    expected[0] = 3;   // −300, −210, −182.1
    expected[1] = 1;   // −182
    expected[6] = 1;   // −14.1
    expected[7] = 3;   // −14, 0, 13.9
    expected[8] = 1;   // 14
    expected[14] = 3;  // 209.9, 210, 400
    EXPECT_EQ(f.histogram, expected);
}

TEST(HitErrorFigures, NoHitsGiveZeros) {
    const HitErrorFigures f = hitErrorFigures({}, 50, 210);
    // With no hits the mean and deviation must come out as 0, not as the NaN of a division by
    // zero.
    EXPECT_EQ(f.count, 0);
    EXPECT_EQ(f.mean, 0);
    EXPECT_EQ(f.deviation, 0);
    EXPECT_EQ(f.histogram, (std::array<int32_t, HitErrorFigures::kBins>{}));
}

TEST(HitErrorFigures, LateHitsMoveTheSongOffsetLater) {
    HitErrorFigures f;
    f.median = 24;
    // The median is in milliseconds and the offset in seconds: -0.5 + 24 / 1000 = -0.476.
    EXPECT_DOUBLE_EQ(songOffsetFor(-0.5, f), -0.476);
    f.median = -30;
    EXPECT_DOUBLE_EQ(songOffsetFor(0.0, f), -0.030);
}

}  // namespace
