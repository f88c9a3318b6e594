// Keys and pad buttons on the play screen: several pressed in one frame are all hits, in the order
// they came, and the first pad plays without set-up.

#include <gtest/gtest.h>

#include <vector>

#include "play/PlayObserver.h"
#include "support/PlayFixture.h"

namespace {

struct DrumRecorder : PlayObserver {
    void onDrum(DrumSide side, bool) override { sides.push_back(sideCode(side)); }
    std::vector<int> sides;
};

using DrumInputTest = test::PlayFixture;

TEST_F(DrumInputTest, EveryPressOfAFrameHitsInOrder) {
    ASSERT_TRUE(load("1,\n"));
    GameScene& game = play();
    DrumRecorder drums;
    game.addObserver(&drums);
    for (engine::KeyCode key :
         {engine::KeyCode::K, engine::KeyCode::F, engine::KeyCode::D, engine::KeyCode::J,
          engine::controllerButton(2), engine::KeyCode::ControllerRightTrigger, engine::KeyCode::G})
        backend_->injectKeyPressed(key);
    frames(1);
    EXPECT_EQ(drums.sides, (std::vector<int>{4, 1, 3, 2, 1, 2}));
    game.removeObserver(&drums);
}

}  // namespace
