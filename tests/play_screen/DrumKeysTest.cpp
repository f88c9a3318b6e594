/*
 * Runs drumSideForKey over a table of key, slot array and expected drum side. A slot array holds
 * eight key codes as integers, 0 meaning unassigned: the first four slots are one set in the order
 * don left, don right, katsu left, katsu right, and the last four repeat that order for a second
 * set. The rows share no state, so they can be reordered or extended freely.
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
    // The four values left out are zero-initialised, so the whole second set counts as unassigned
    // and the pad's default layout applies.
    const int32_t keyboardOnly[8] = {code(KeyCode::F), code(KeyCode::J), code(KeyCode::D), code(KeyCode::K)};
    // Button 1 is katsu right in the default layout but sits in slot 4 here, so the expected don
    // left can only come from the assignment.
    const int32_t padAssigned[8] = {code(KeyCode::F),
                                    code(KeyCode::J),
                                    code(KeyCode::D),
                                    code(KeyCode::K),
                                    code(controllerButton(1)),
                                    0,
                                    0,
                                    0};
    // Space is in slot 0 (don left) and slot 6 (katsu left of the second set); the lower index
    // decides.
    const int32_t sameKeyTwice[8] = {code(KeyCode::Space), 0, 0, 0, 0, 0, code(KeyCode::Space), 0};
    const struct {
        const int32_t (&pads)[8];
        KeyCode key;
        std::optional<DrumSide> side;
    } table[] = {
        {keyboardOnly, KeyCode::F, DrumSide::DonLeft},
        {keyboardOnly, KeyCode::J, DrumSide::DonRight},
        {keyboardOnly, KeyCode::D, DrumSide::KatsuLeft},
        {keyboardOnly, KeyCode::K, DrumSide::KatsuRight},
        {keyboardOnly, KeyCode::G, std::nullopt},
        {keyboardOnly, KeyCode::Back, std::nullopt},
        {keyboardOnly, KeyCode::None, std::nullopt},
        // Unassigned second set: the pad plays without set-up.
        {keyboardOnly, controllerButton(2), DrumSide::DonLeft},
        {keyboardOnly, KeyCode::ControllerLeftTrigger, DrumSide::DonLeft},
        {keyboardOnly, controllerButton(0), DrumSide::DonRight},
        {keyboardOnly, KeyCode::ControllerRightTrigger, DrumSide::DonRight},
        {keyboardOnly, controllerButton(3), DrumSide::KatsuLeft},
        {keyboardOnly, controllerButton(9), DrumSide::KatsuLeft},
        {keyboardOnly, controllerButton(1), DrumSide::KatsuRight},
        {keyboardOnly, controllerButton(10), DrumSide::KatsuRight},
        {keyboardOnly, controllerButton(6), std::nullopt},
        // Once one pad slot is assigned, only the assignments count.
        {padAssigned, controllerButton(1), DrumSide::DonLeft},
        {padAssigned, controllerButton(0), std::nullopt},
        {padAssigned, KeyCode::ControllerRightTrigger, std::nullopt},
        // The first slot in side order wins.
        {sameKeyTwice, KeyCode::Space, DrumSide::DonLeft},
    };
    for (const auto& row : table) EXPECT_EQ(drumSideForKey(row.key, row.pads), row.side) << int(row.key);
}

}  // namespace
