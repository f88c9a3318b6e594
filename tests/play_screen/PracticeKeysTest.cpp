// The keys of a practice play, and that a key given to the drum keeps drumming.

#include <gtest/gtest.h>

#include <optional>

#include "play/PracticeKeys.h"

namespace {

using engine::KeyCode;
using A = PracticeAction;

// Checks the mapping from a key to a practice action, and from an action to the number of measures
// it moves, as plain functions without an engine. The key assignments of the drum are passed in
// with each lookup and take precedence over the practice keys.
TEST(PracticeKeys, EachKeyHasItsAction) {
    const struct {
        KeyCode key;
        std::optional<A> action;
        int step;
    } cases[] = {
        {KeyCode::Left, A::MeasureBack, -1},
        {KeyCode::ControllerLeft, A::MeasureBack, -1},
        {KeyCode::Right, A::MeasureForward, 1},
        {KeyCode::ControllerRight, A::MeasureForward, 1},
        {KeyCode::PageUp, A::FourBack, -4},
        {KeyCode::PageDown, A::FourForward, 4},
        {KeyCode::A, A::LoopStart, 0},
        {KeyCode::B, A::LoopEnd, 0},
        {KeyCode::ControllerLeftStick, A::LoopStart, 0},
        {KeyCode::ControllerRightStick, A::LoopEnd, 0},
        {KeyCode::C, A::ClearLoop, 0},
        {KeyCode::ControllerBack, A::ClearLoop, 0},
        {KeyCode::Minus, A::Slower, 0},
        {KeyCode::ControllerDown, A::Slower, 0},
        {KeyCode::Equal, A::Faster, 0},
        {KeyCode::ControllerUp, A::Faster, 0},
        {KeyCode::O, A::ToggleAutoPlay, 0},
        {KeyCode::F, std::nullopt, 0},
        {KeyCode::P, std::nullopt, 0},
        {KeyCode::Up, std::nullopt, 0},
        {KeyCode::Back, std::nullopt, 0},
    };
    // Only four of the eight slots are named; the language sets the rest to zero.
    const int32_t pads[8] = {int32_t(KeyCode::F), int32_t(KeyCode::J), int32_t(KeyCode::D),
                             int32_t(KeyCode::K)};
    for (const auto& c : cases) {
        EXPECT_EQ(practiceActionForKey(c.key, pads), c.action) << int(c.key);
        // An empty optional must not be dereferenced, so the step of 0 in the rows without an
        // action is never compared.
        if (c.action) {
            EXPECT_EQ(measureStep(*c.action), c.step) << int(c.key);
        }
    }
}

TEST(PracticeKeys, AKeyAssignedToTheDrumStaysADrumKey) {
    // A pad button sits in the fifth slot, so the lookup has to search beyond the first four.
    const int32_t pads[8] = {int32_t(KeyCode::A), int32_t(KeyCode::J), int32_t(KeyCode::D),
                             int32_t(KeyCode::K), int32_t(KeyCode::ControllerLeft)};
    EXPECT_EQ(practiceActionForKey(KeyCode::A, pads), std::nullopt);
    EXPECT_EQ(practiceActionForKey(KeyCode::ControllerLeft, pads), std::nullopt);
    // B is not assigned to the drum here, so it keeps its action: an assignment takes away only
    // its own key.
    EXPECT_EQ(practiceActionForKey(KeyCode::B, pads), A::LoopEnd);
}

}  // namespace
