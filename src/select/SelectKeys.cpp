#include "select/SelectKeys.h"

#include "play/DrumKeys.h"

namespace {

constexpr engine::KeyCode kPadA = engine::controllerButton(0);
constexpr engine::KeyCode kPadB = engine::controllerButton(1);
constexpr engine::KeyCode kPadUp = engine::controllerButton(11);
constexpr engine::KeyCode kPadDown = engine::controllerButton(12);
constexpr engine::KeyCode kPadLeft = engine::controllerButton(13);
constexpr engine::KeyCode kPadRight = engine::controllerButton(14);

}  // namespace

int SelectKeys::moveStep(engine::KeyCode key, int page) {
    using engine::KeyCode;
    // Back and choose come first: pad B is also a katsu button.
    if (isBack(key) || isChoose(key)) return 0;
    if (key == KeyCode::Up || key == kPadUp) return -1;
    if (key == KeyCode::Down || key == kPadDown) return 1;
    if (key == KeyCode::PageUp) return -page;
    if (key == KeyCode::PageDown) return page;
    const int side = drumSideForKey(key);
    if (side == 3) return -1;
    if (side == 4) return 1;
    return 0;
}

bool SelectKeys::isChoose(engine::KeyCode key) {
    using engine::KeyCode;
    if (isBack(key)) return false;
    if (key == KeyCode::Enter || key == KeyCode::Space || key == KeyCode::Right || key == kPadA ||
        key == kPadRight)
        return true;
    const int side = drumSideForKey(key);
    return side == 1 || side == 2;
}

bool SelectKeys::isBack(engine::KeyCode key) {
    using engine::KeyCode;
    return key == KeyCode::Back || key == KeyCode::Backspace || key == KeyCode::Left || key == kPadB ||
           key == kPadLeft;
}

bool SelectKeys::isHorizontal(engine::KeyCode key) {
    using engine::KeyCode;
    return key == KeyCode::Left || key == KeyCode::Right || key == kPadLeft || key == kPadRight;
}

bool SelectKeys::isMore(engine::KeyCode key) {
    return key == engine::KeyCode::Tab || key == engine::KeyCode::F1 || key == engine::controllerButton(6);
}
