// The score's digits: as many shown as the total has, also when the total falls back.

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "play/ScoreDisplay.h"

namespace {

using ScoreDisplayTest = play_test::PlayScreenFixture;

TEST_F(ScoreDisplayTest, AsManyDigitsShowAsTheTotalHas) {
    auto score = ScoreDisplay::create();
    ASSERT_TRUE(score);
    ASSERT_TRUE(score->digits[0]);
    const struct {
        int32_t from;
        int32_t to;
        int shown;
    } cases[] = {{0, 8700, 4}, {8700, 123456, 6}, {123456, 0, 1}, {0, 40, 2}, {40, 0, 1}};
    for (const auto& c : cases) {
        score->showTotal(c.from, c.to);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(score->digits[size_t(i)]->isVisible(), i < c.shown) << c.to << " " << i;
    }
}

}  // namespace
