#include "engine/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, FollowsAnInstalledSourceAndFallsBackToTheSteadyClock) {
    double virtualSeconds = 12.5;
    engine::setClockSource([&] { return virtualSeconds; });
    EXPECT_DOUBLE_EQ(engine::getMillis(), 12500.0);
    virtualSeconds += 1.0 / 60.0;
    EXPECT_DOUBLE_EQ(engine::getMillis(), 12500.0 + 1000.0 / 60.0);

    engine::setClockSource({});
    const double first = engine::getMillis();
    const double second = engine::getMillis();
    EXPECT_GE(second, first);
    // The steady clock counts from the machine's start, not from the virtual source.
    EXPECT_NE(first, 12500.0 + 1000.0 / 60.0);
}

}  // namespace
