// Automatic play through the play screen: every note judged great, the totals in GameData.

#include <gtest/gtest.h>

#include "app/GameData.h"
#include "settings/Config.h"
#include "support/PlayFixture.h"

namespace {

using AutoPlayTest = test::PlayFixture;

TEST_F(AutoPlayTest, ASimpleCourseEndsInAFullComboWithTheRulesScore) {
    config().tk_auto_play = true;
    ASSERT_TRUE(load("1020,\n3040,\n"));
    play();
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(game().handedOver);
    const GameData& data = *GameData::getInstance();
    EXPECT_EQ(data.greatCount, 4);
    EXPECT_EQ(data.badCount, 0);
    EXPECT_EQ(data.crown, 4);
    EXPECT_EQ(data.maxCombo, 4);
    // 300 + 300 for the small notes, 600 for each big note hit on both sides.
    EXPECT_EQ(data.score, 300 + 300 + 600 + 600);
    ASSERT_EQ(log().events().size(), 4u);
    for (const auto& event : log().events()) EXPECT_EQ(event.type, PlayLog::Type::Great);
}

}  // namespace
