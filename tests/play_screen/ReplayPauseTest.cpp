// A replay being watched pauses like any play, but its menu offers no practice: its hits were made
// on the whole course.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/GameData.h"
#include "support/PlayFixture.h"

namespace {

using engine::KeyCode;

class ReplayPauseTest : public test::PlayFixture {};

TEST_F(ReplayPauseTest, AWatchedReplaysPauseMenuOffersNoPractice) {
    ASSERT_TRUE(load("1111,\n1111,\n1111,\n1111,\n"));
    auto replay = std::make_shared<Replay>();
    replay->inputs = {{DrumSide::DonLeft, 2000.0, 0, false, 0}};
    GameData::getInstance()->watching = replay;
    play();
    GameData::getInstance()->watching.reset();
    ASSERT_TRUE(game().isReplay());
    ASSERT_TRUE(runUntilClock(3000.0));
    key(KeyCode::P);
    frames(1);
    ASSERT_TRUE(game().isPaused());
    ASSERT_TRUE(game().pauseControls()->menu());
    const std::vector<my::PauseMenu::Choice>& choices = game().pauseControls()->menu()->choices();
    EXPECT_EQ(choices.size(), 3u);
    EXPECT_EQ(std::count(choices.begin(), choices.end(), my::PauseMenu::Choice::Practice), 0);
    // The recorded hit was given and judged; none of the others was hit.
    const auto judged = std::count_if(log().events().begin(), log().events().end(),
                                      [](const PlayLog::Event& e) { return e.type != PlayLog::Type::Miss; });
    EXPECT_EQ(judged, 1);
    EXPECT_EQ(game().combo.max, 1);
}

}  // namespace
