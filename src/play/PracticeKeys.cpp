/*
 * Turns a pressed key into a practice action, and an action into the number of measures it moves
 * by. The drum assignment is asked first, so a key is either a drum key or a practice key. Both
 * functions keep no state, and the caller carries out the action.
 */
#include "play/PracticeKeys.h"

#include "play/DrumKeys.h"

std::optional<PracticeAction> practiceActionForKey(engine::KeyCode key, const int32_t (&pads)[8]) {
    using engine::KeyCode;
    // This must come before the switch: with A assigned to the drum, A has to drum and not also
    // mark the loop's start.
    if (drumSideForKey(key, pads)) return std::nullopt;
    switch (key) {
        case KeyCode::Left:
        case KeyCode::ControllerLeft:
            return PracticeAction::MeasureBack;
        case KeyCode::Right:
        case KeyCode::ControllerRight:
            return PracticeAction::MeasureForward;
        case KeyCode::PageUp:
            return PracticeAction::FourBack;
        case KeyCode::PageDown:
            return PracticeAction::FourForward;
        case KeyCode::A:
        case KeyCode::ControllerLeftStick:
            return PracticeAction::LoopStart;
        case KeyCode::B:
        case KeyCode::ControllerRightStick:
            return PracticeAction::LoopEnd;
        case KeyCode::C:
        case KeyCode::ControllerBack:
            return PracticeAction::ClearLoop;
        // While paused the d-pad's up and down belong to the menu, which sees them first.
        case KeyCode::Minus:
        case KeyCode::ControllerDown:
            return PracticeAction::Slower;
        case KeyCode::Equal:
        case KeyCode::ControllerUp:
            return PracticeAction::Faster;
        case KeyCode::O:
            return PracticeAction::ToggleAutoPlay;
        default:
            return std::nullopt;
    }
}

// The step is not held within the course: FourBack from measure index 2 leads to -2, so the caller
// must bound the result.
int measureStep(PracticeAction action) {
    switch (action) {
        case PracticeAction::MeasureBack:
            return -1;
        case PracticeAction::MeasureForward:
            return 1;
        case PracticeAction::FourBack:
            return -4;
        case PracticeAction::FourForward:
            return 4;
        default:
            return 0;
    }
}
