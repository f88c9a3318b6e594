/*
 * Turns a key into the drum side it hits. The stored codes are searched first, then a built-in
 * game-pad table, and a key found in neither gives no side. The one-argument form runs the same
 * search on the loaded configuration's codes.
 */
#include "play/DrumKeys.h"

#include "settings/Config.h"

namespace {

struct PadButton {
    engine::KeyCode key;
    DrumSide side;
};

using engine::KeyCode;

// Triggers and the inner face buttons (X, A) beat the face; shoulders and the outer ones (Y, B)
// the rim, each on its own hand's side.
constexpr PadButton kDefaultPad[] = {
    {KeyCode::ControllerX, DrumSide::DonLeft},    {KeyCode::ControllerLeftTrigger, DrumSide::DonLeft},
    {KeyCode::ControllerA, DrumSide::DonRight},   {KeyCode::ControllerRightTrigger, DrumSide::DonRight},
    {KeyCode::ControllerY, DrumSide::KatsuLeft},  {KeyCode::ControllerLeftShoulder, DrumSide::KatsuLeft},
    {KeyCode::ControllerB, DrumSide::KatsuRight}, {KeyCode::ControllerRightShoulder, DrumSide::KatsuRight},
};

// Indexed by slot, so the order must match the stored codes; slot 6 is found as 2 + 4 and gives
// KatsuLeft.
constexpr DrumSide kSlotSides[] = {DrumSide::DonLeft, DrumSide::DonRight, DrumSide::KatsuLeft,
                                   DrumSide::KatsuRight};

}  // namespace

std::optional<DrumSide> drumSideForKey(KeyCode key, const int32_t (&pads)[8]) {
    const int32_t code = static_cast<int32_t>(key);
    if (key == KeyCode::None) return std::nullopt;
    for (int slot = 0; slot < 4; ++slot) {
        if (pads[slot] == code || pads[slot + 4] == code) return kSlotSides[slot];
    }
    // A single code in slots 4 to 7 turns the whole built-in table off; slots 0 to 3 have no say
    // in it.
    if (pads[4] != 0 || pads[5] != 0 || pads[6] != 0 || pads[7] != 0) return std::nullopt;
    for (const PadButton& button : kDefaultPad) {
        if (button.key == key) return button.side;
    }
    return std::nullopt;
}

std::optional<DrumSide> drumSideForKey(KeyCode key) {
    return drumSideForKey(key, Config::getInstance()->tk_gamePad);
}
