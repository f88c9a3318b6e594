#pragma once
// The desktop keys of the menus: arrows, page keys, Return, Space, Escape and Backspace, the
// drum keys (don chooses, katsu left moves up and katsu right down; F, J, D and K unless
// reassigned) and a game pad's d-pad and first two face buttons (A chooses, B goes back).

#include "engine/KeyCode.h"

class SelectKeys {
  public:
    /// Rows a key moves the highlight by: −1 towards the first row, 1 towards the last; Page Up and
    /// Page Down move by `page` rows. 0 for keys that do not move it.
    static int moveStep(engine::KeyCode key, int page);
    /// Return, Space, Right, the don keys, pad A and pad right: choose the highlighted row.
    static bool isChoose(engine::KeyCode key);
    /// Escape (the back key), Backspace, Left, pad B and pad left: close the innermost list.
    static bool isBack(engine::KeyCode key);
    /// Left and Right, on the keyboard or the d-pad.
    static bool isHorizontal(engine::KeyCode key);
    /// Tab, F1 and pad Start: a screen's further action (the settings from song select).
    static bool isMore(engine::KeyCode key);
};
