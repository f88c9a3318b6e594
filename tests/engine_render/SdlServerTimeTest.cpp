// Turning an X server's millisecond stamp into how long ago an input happened.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/backend/sdl/SdlServerTime.h"

namespace {

TEST(SdlServerTime, AStampBecomesTheAgeFromTheEndOfItsMillisecond) {
    constexpr double kWrap = 4294967296.0;  // 2^32 ms
    const struct {
        uint32_t server;
        double now;
        std::optional<double> age;
    } table[] = {
        {1000, 1003.25, 2.25},                  // three whole ms and a quarter, less the stamp's own ms
        {1000, 1000.5, 0.0},                    // within the stamped ms: not before it happened
        {4294967295u, kWrap + 2.5, 2.5},        // the server wrapped just before
        {5, 5.0 + kWrap * 3, 0.0},              // our clock's upper bits do not matter
        {1000, 998.0, std::nullopt},            // ahead of us: another machine's clock
        {1000, 1000.0 + 1500.0, std::nullopt},  // too old to be a pending press
    };
    for (const auto& row : table) {
        const std::optional<double> age = engine::ageOfServerTime(row.server, row.now);
        ASSERT_EQ(age.has_value(), row.age.has_value()) << row.server << " at " << row.now;
        if (age) {
            EXPECT_NEAR(*age, *row.age, 1e-9) << row.server << " at " << row.now;
        }
    }
}

}  // namespace
