#include "select/SelectKeys.h"

#include "play/DrumKeys.h"

int SelectKeys::moveStep(engine::KeyCode key, int page) {
    using engine::KeyCode;
    // Back and choose come first: pad B is also a katsu button.
    if (isBack(key) || isChoose(key)) return 0;
    if (key == KeyCode::Up || key == KeyCode::ControllerUp) return -1;
    if (key == KeyCode::Down || key == KeyCode::ControllerDown) return 1;
    if (key == KeyCode::PageUp) return -page;
    if (key == KeyCode::PageDown) return page;
    const std::optional<DrumSide> side = drumSideForKey(key);
    if (side == DrumSide::KatsuLeft) return -1;
    if (side == DrumSide::KatsuRight) return 1;
    return 0;
}

bool SelectKeys::isChoose(engine::KeyCode key) {
    using engine::KeyCode;
    if (isBack(key)) return false;
    if (key == KeyCode::Enter || key == KeyCode::Space || key == KeyCode::Right ||
        key == KeyCode::ControllerA || key == KeyCode::ControllerRight)
        return true;
    const std::optional<DrumSide> side = drumSideForKey(key);
    return side && isDon(*side);
}

bool SelectKeys::isBack(engine::KeyCode key) {
    using engine::KeyCode;
    return key == KeyCode::Back || key == KeyCode::Backspace || key == KeyCode::Left ||
           key == KeyCode::ControllerB || key == KeyCode::ControllerLeft;
}

bool SelectKeys::isHorizontal(engine::KeyCode key) {
    using engine::KeyCode;
    return key == KeyCode::Left || key == KeyCode::Right || key == KeyCode::ControllerLeft ||
           key == KeyCode::ControllerRight;
}

bool SelectKeys::isMore(engine::KeyCode key) {
    using engine::KeyCode;
    return key == KeyCode::Tab || key == KeyCode::F1 || key == KeyCode::ControllerStart;
}
