// The hits the hit-error bar shows: how many, how long and where their mean lies.

#include <gtest/gtest.h>

#include "play/HitErrorTrail.h"

namespace {

TEST(HitErrorTrail, KeepsTheLast30Hits) {
    HitErrorTrail trail;
    for (int i = 1; i <= 40; ++i) trail.add(i);
    ASSERT_EQ(trail.hits().size(), 30u);
    EXPECT_EQ(trail.hits().front().error, 11);
    EXPECT_EQ(trail.hits().back().error, 40);
    // The mean of 11 … 40, not of everything ever added.
    EXPECT_DOUBLE_EQ(trail.mean(), 25.5);
}

TEST(HitErrorTrail, EachHitFadesOverThreeSecondsOfItsOwnAge) {
    HitErrorTrail trail;
    trail.add(-20);
    trail.advance(1.5);
    trail.add(10);
    trail.advance(0.75);
    EXPECT_DOUBLE_EQ(HitErrorTrail::opacityOf(trail.hits()[0]), 0.25);
    EXPECT_DOUBLE_EQ(HitErrorTrail::opacityOf(trail.hits()[1]), 0.75);
    trail.advance(1.5);
    EXPECT_EQ(HitErrorTrail::opacityOf(trail.hits()[0]), 0.0);
    EXPECT_DOUBLE_EQ(HitErrorTrail::opacityOf(trail.hits()[1]), 0.25);
    // Faded hits still count in the mean until newer ones push them out.
    EXPECT_DOUBLE_EQ(trail.mean(), -5);
}

TEST(HitErrorTrail, NoHitsHaveAMeanOfZero) {
    HitErrorTrail trail;
    EXPECT_TRUE(trail.empty());
    EXPECT_EQ(trail.mean(), 0.0);
}

}  // namespace
