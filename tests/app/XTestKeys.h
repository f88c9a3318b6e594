#pragma once
// Key presses sent to the X server through its test extension, as a keyboard would send them,
// with the instants they went out (getMillis). Kept apart: X's headers define names that clash.

#include <vector>

namespace test {

struct SentPress {
    double before;  ///< just before the press went to the server
    double after;   ///< once the server had it
};

/// Moves the pointer to (x, y) on the screen, waits `settleMs`, then presses and releases the F key
/// `count` times, a press every `everyMs`. Empty when there is no X display.
std::vector<SentPress> sendXTestPresses(int x, int y, int settleMs, int count, int everyMs);

/// Moves the pointer to (x, y), waits `settleMs`, then types `text` (ASCII letters, digits, "/"
/// and spaces), a key every `everyMs`. False when there is no X display.
bool typeXTestText(int x, int y, int settleMs, const char* text, int everyMs);

}  // namespace test
