#pragma once
// The keys of a practice play: Left and Right (or the d-pad's) move one measure, Page Up and Page
// Down four, A and B (or a pad's stick clicks, left and right) mark the loop's start and end, C (or the
// pad's Back) clears it, minus and plus (the = key, or the d-pad's down and up) change the speed, O switches
// automatic play. A key assigned to the drum stays a
// drum key.

#include <cstdint>
#include <optional>

#include "engine/KeyCode.h"

enum class PracticeAction {
    MeasureBack,
    MeasureForward,
    FourBack,
    FourForward,
    LoopStart,
    LoopEnd,
    ClearLoop,
    Slower,
    Faster,
    ToggleAutoPlay,
};

/// The action of `key` when the drum keys are `pads` (tk_gamePad0..7); none for other keys.
std::optional<PracticeAction> practiceActionForKey(engine::KeyCode key, const int32_t (&pads)[8]);
/// Measures an action moves by (0 for those that move none).
int measureStep(PracticeAction action);
