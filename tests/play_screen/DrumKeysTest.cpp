/*
 * Passes each table row's key and eight stored codes to drumSideForKey and compares the result
 * with a drum side from 1 to 4, or 0 for a key that plays nothing. The rows cover stored keys, the
 * pad's default layout, assigned pad slots and a key stored twice.
 */
#include "play/DrumKeys.h"

#include <gtest/gtest.h>

namespace {

using engine::controllerButton;
using engine::KeyCode;

constexpr int32_t code(KeyCode key) {
    return static_cast<int32_t>(key);
}

TEST(DrumKeys, StoredCodesComeFirstThenThePadsDefaultLayout) {
    // Slots 0 to 3 hold the keys of sides 1 to 4. The four slots left out are zero-filled, which
    // leaves the second set unassigned.
    const int32_t keyboardOnly[8] = {code(KeyCode::F), code(KeyCode::J), code(KeyCode::D), code(KeyCode::K)};
    // Slot 4 starts the second set and is side 1 again. Button 1 is side 4 by default, so getting
    // 1 shows that the assignment replaced the default.
    const int32_t padAssigned[8] = {code(KeyCode::F),
                                    code(KeyCode::J),
                                    code(KeyCode::D),
                                    code(KeyCode::K),
                                    code(controllerButton(1)),
                                    0,
                                    0,
                                    0};
    // Slot 0 means side 1 and slot 6 means side 3 (6 % 4 + 1), so the expected 1 comes from the
    // earlier slot.
    const int32_t sameKeyTwice[8] = {code(KeyCode::Space), 0, 0, 0, 0, 0, code(KeyCode::Space), 0};
    const struct {
        const int32_t (&pads)[8];
        KeyCode key;
        int side;
    } table[] = {
        {keyboardOnly, KeyCode::F, 1},
        {keyboardOnly, KeyCode::J, 2},
        {keyboardOnly, KeyCode::D, 3},
        {keyboardOnly, KeyCode::K, 4},
        {keyboardOnly, KeyCode::G, 0},
        {keyboardOnly, KeyCode::Back, 0},
        {keyboardOnly, KeyCode::None, 0},
        // Unassigned second set: the pad plays without set-up.
        {keyboardOnly, controllerButton(2), 1},
        {keyboardOnly, KeyCode::ControllerLeftTrigger, 1},
        {keyboardOnly, controllerButton(0), 2},
        {keyboardOnly, KeyCode::ControllerRightTrigger, 2},
        {keyboardOnly, controllerButton(3), 3},
        {keyboardOnly, controllerButton(9), 3},
        {keyboardOnly, controllerButton(1), 4},
        {keyboardOnly, controllerButton(10), 4},
        {keyboardOnly, controllerButton(6), 0},
        // Once one pad slot is assigned, only the assignments count.
        {padAssigned, controllerButton(1), 1},
        {padAssigned, controllerButton(0), 0},
        {padAssigned, KeyCode::ControllerRightTrigger, 0},
        // The first slot in side order wins.
        {sameKeyTwice, KeyCode::Space, 1},
    };
    for (const auto& row : table) EXPECT_EQ(drumSideForKey(row.key, row.pads), row.side) << int(row.key);
}

}  // namespace
