// Screenshots of a paused play compared with stored images: the pause menu over the dimmed play,
// the practice strip with a loop and a slower speed under the practice's menu, and the count-in.
// Set TAIKO_UPDATE_GOLDEN=1 to write the stored images afresh (then look at them).

#include <gtest/gtest.h>

#include "PlayGoldenFixture.h"

namespace {

using engine::KeyCode;

// Twelve bars at 120 BPM (a bar is 2 s), the fifth and sixth in go-go time.
constexpr const char* kChart =
    "1020102011221020,\n1010201011102220,\n1020102010201020,\n3000400030004000,\n"
    "#GOGOSTART\n1111222211112222,\n1020102011221020,\n#GOGOEND\n"
    "1010201011102220,\n1020102010201020,\n1111,\n2222,\n1020102011221020,\n3000400030004000,\n";

using PauseGoldenTest = PlayGoldenFixture;

TEST_F(PauseGoldenTest, PauseMenuPracticeStripAndCountIn) {
    ASSERT_TRUE(load(kChart, "TITLE:Golden Steps\nBPM:120\n"));
    GameScene& game = play();
    frames(2);
    ASSERT_TRUE(runUntilClock(5300.0));
    key(KeyCode::P);
    frames(1);
    ASSERT_TRUE(game.isPaused());
    compare("play_pause_menu", shot());

    // Practise from here, and loop the go-go measures at 0.75.
    key(KeyCode::Down);
    key(KeyCode::Down);
    key(KeyCode::Enter);
    frames(1);
    ASSERT_TRUE(game.isPractice());
    // Two measures on (the first go-go one), A; play into the next, pause, B.
    key(KeyCode::Right);
    key(KeyCode::Right);
    key(KeyCode::A);
    for (int i = 0; i < 5; ++i) key(KeyCode::Minus);
    key(KeyCode::P);
    frames(1);
    ASSERT_EQ(game.currentMeasure(), 4);
    ASSERT_TRUE(runUntilClock(game.measures()[5].startMs + 500.0));
    key(KeyCode::P);
    key(KeyCode::B);
    frames(1);
    ASSERT_TRUE(game.isPaused());
    ASSERT_EQ(game.loop(), (MeasureLoop{4, 5}));
    ASSERT_DOUBLE_EQ(game.speed(), 0.75);
    compare("play_practice_strip", shot());

    key(KeyCode::P);
    frames(1);
    ASSERT_EQ(game.countInBeatsLeft(), 3);
    compare("play_practice_count_in", shot());
}

}  // namespace
