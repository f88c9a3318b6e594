/*
 * Turns touches anywhere on the screen into drum hits. onEnter() registers a listener that brings
 * each new touch into the drum's space, has sideAt() classify it and hands the side to `callback`
 * with the event's instant. onExit() takes the listener away again, since its lambda holds a bare
 * pointer to this node.
 */
#include "play/Taiko.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Touch.h"
#include "play/DrumSide.h"

engine::RefPtr<Taiko> Taiko::create(const std::string& file, std::function<void(int, double)> callback) {
    engine::RefPtr<Taiko> taiko(new Taiko());
    if (!taiko->initWithFile(file)) return nullptr;
    taiko->callback = std::move(callback);
    return taiko;
}

engine::Rect Taiko::getRect() const {
    const engine::Size size = getContentSize();
    return {-size.width * 0.5f, -size.height * 0.5f, size.width, size.height};
}

int Taiko::sideAt(engine::Vec2 p) const {
    const engine::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    float u = p.x;
    // Height above the bottom edge, where the centre of the half ellipse lies.
    float v = p.y + h * 0.5f;
    float radius = 0.f;
    // Stretch the half ellipse (semi-axes w/2 and h) into a half circle.
    if (w * 0.5f < h) {
        // For a picture 400 by 300, x 100 becomes 150 and is tested against radius 300.
        u = u * h / (w * 0.5f);
        radius = h;
    } else {
        v = v * (w * 0.5f) / h;
        radius = w * 0.5f;
    }
    // The rectangle cuts off the circle's lower half; without it a touch just below the picture
    // could count as don. Stretching keeps the sign of u, and the centre line itself counts as
    // right.
    const bool face = getRect().containsPoint(p) && u * u + v * v < radius * radius;
    if (face) return sideCode(u < 0.f ? DrumSide::DonLeft : DrumSide::DonRight);
    return sideCode(u < 0.f ? DrumSide::KatsuLeft : DrumSide::KatsuRight);
}

void Taiko::onEnter() {
    Sprite::onEnter();
    listener_ = engine::EventListenerTouchAllAtOnce::create();
    listener_->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        // Read at every event, so the flag can change while the listener stays registered.
        if (ignoreTouches) return;
        for (engine::Touch* touch : touches) {
            const int side = sideAt(convertTouchToNodeSpace(*touch) - getAnchorPointInPoints());
            if (callback) callback(side, event->getInstant());
        }
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
}

void Taiko::onExit() {
    if (listener_) engine::Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
    listener_ = nullptr;
    Sprite::onExit();
}
