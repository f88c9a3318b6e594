/*
 * Draws a 44-unit square button and runs a callback the moment a touch begins inside it. A touch
 * listener is made in onEnter and dropped in onExit, so the button reacts only while it is part of
 * a running scene.
 */
#include "play/PauseButton.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace my {

engine::RefPtr<PauseButton> PauseButton::create(std::function<void()> pressed) {
    engine::RefPtr<PauseButton> button(new PauseButton());
    return button->initWithCallback(std::move(pressed)) ? button : nullptr;
}

bool PauseButton::initWithCallback(std::function<void()> pressed) {
    if (!init()) return false;
    pressed_ = std::move(pressed);
    setContentSize({kSize, kSize});
    auto shape = engine::DrawNode::create();
    const float s = kSize;
    // A rounded plate: a rectangle with its corners cut.
    const float c = 8.f;
    // The corner points go round the square in order; with s = 44 and c = 8 the bottom edge runs
    // from x = 8 to x = 36.
    const engine::Vec2 plate[8] = {{c, 0.f},   {s - c, 0.f}, {s, c},       {s, s - c},
                                   {s - c, s}, {c, s},       {0.f, s - c}, {0.f, c}};
    shape->drawPolygon(plate, 8, {20, 20, 36, 170}, 1.5f, {255, 255, 255, 200});
    shape->drawSolidRect({s * 0.32f, s * 0.26f}, {s * 0.44f, s * 0.74f}, {255, 255, 255, 235});
    shape->drawSolidRect({s * 0.56f, s * 0.26f}, {s * 0.68f, s * 0.74f}, {255, 255, 255, 235});
    addChild(shape.get());
    return true;
}

void PauseButton::onEnter() {
    Node::onEnter();
    touches_ = engine::EventListenerTouchOneByOne::create();
    touches_->setSwallowTouches(true);
    touches_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 at = convertTouchToNodeSpace(*touch);
        // Node space starts at the button's bottom-left corner and the edges count as inside.
        // Returning false leaves the touch to the listeners below, such as the drum's.
        if (at.x < 0.f || at.y < 0.f || at.x > kSize || at.y > kSize) return false;
        if (pressed_) pressed_();
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        touches_.get(), this);
}

void PauseButton::onExit() {
    // The listener's callback holds a bare `this`, so it must not outlast the button's time on the
    // scene.
    if (touches_) engine::Director::getInstance().getEventDispatcher().removeEventListener(touches_.get());
    touches_ = nullptr;
    Node::onExit();
}

}  // namespace my
