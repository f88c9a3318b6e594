/*
 * Each call opens its own connection to the X server, puts the pointer where the window is
 * expected, waits for that to settle and then sends key events one by one. The calls sleep on the
 * calling thread, so the tests run them on a second thread while the main one keeps drawing
 * frames.
 */
#include "XTestKeys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>

#include "engine/Clock.h"

namespace test {

std::vector<SentPress> sendXTestPresses(int x, int y, int settleMs, int count, int everyMs) {
    std::vector<SentPress> sent;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return sent;
    // Without a window manager the keyboard goes to the window under the pointer.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    const KeyCode f = XKeysymToKeycode(display, XK_f);
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    // The hold is part of the period: with everyMs 61 the key is up for 41 ms and down for 20.
    const auto hold = std::chrono::milliseconds(everyMs / 3);
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(everyMs) - hold);
        SentPress at{engine::getMillis(), 0.0};
        XTestFakeKeyEvent(display, f, True, CurrentTime);
        // Xlib buffers requests; XSync sends them and waits until the server has handled them, so
        // `before` and `after` enclose the press.
        XSync(display, False);
        at.after = engine::getMillis();
        sent.push_back(at);
        std::this_thread::sleep_for(hold);
        XTestFakeKeyEvent(display, f, False, CurrentTime);
        XSync(display, False);
    }
    XCloseDisplay(display);
    return sent;
}

bool typeXTestText(int x, int y, int settleMs, const char* text, int everyMs) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    for (const char* c = text; *c; ++c) {
        // Keysyms of Latin letters and digits equal their character codes, so those are cast
        // directly.
        const KeySym sym = *c == '/' ? XK_slash : *c == ' ' ? XK_space : KeySym(*c);
        const KeyCode key = XKeysymToKeycode(display, sym);
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(everyMs / 2));
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(everyMs / 2));
    }
    XCloseDisplay(display);
    return true;
}

}  // namespace test
