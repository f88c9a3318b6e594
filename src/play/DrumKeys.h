#pragma once
// Which drum side a key or game-pad button hits.

#include <cstdint>
#include <optional>

#include "engine/KeyCode.h"
#include "play/DrumSide.h"

/// The side `key` hits with the eight stored codes `pads` (tk_gamePad0..7): slots 0 and 4 don
/// left, 1 and 5 don right, 2 and 6 katsu left, 3 and 7 katsu right, first match wins. While
/// slots 4 to 7 are all unassigned (0), the first game pad plays without set-up: X and left
/// trigger don left, A and right trigger don right, Y and left shoulder katsu left, B and right
/// shoulder katsu right. None for a key that is no drum key.
std::optional<DrumSide> drumSideForKey(engine::KeyCode key, const int32_t (&pads)[8]);
/// The same with the codes of the loaded configuration.
std::optional<DrumSide> drumSideForKey(engine::KeyCode key);
