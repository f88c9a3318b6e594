/*
 * Moves a container behind a fixed view and clips what is drawn of it. The touch and wheel
 * handlers turn input into `offset` and `velocity` and start a scheduled settle, in which
 * updatePosition glides, springs back and stops itself once nothing changes. `offset` is the
 * working value and the container's position the shown one; they differ while a finger pulls past
 * an end, so the handlers read the shown place again before they start the settle. A finger shuts
 * out the wheel until it lifts. For drawing, visit queues one command before the children and one
 * after them, to set and restore the clip.
 */
#include "select/widgets/ScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"

namespace my {

namespace {

// One name for startSettle, stopSettle and isSettling, so that they all speak of the same
// scheduled call.
constexpr const char* kSettleKey = "scroll_settle";
constexpr float kStallSeconds = 0.15f;
// Moves of up to this many units do not renew lastMoveTime, so a finger that only trembles still
// counts as resting.
constexpr float kMoveThreshold = 2.f;
// A wheel step gives this glide speed (units per frame before the screen factor); the glide of
// 0.96 a frame then carries the list about 25 times as far, a little under two rows.
constexpr float kWheelSpeed = 4.2f;

float component(const engine::Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
// The writable twin of the function above; with it one loop over axis 0 and 1 serves x and y
// alike.
float& component(engine::Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

engine::RefPtr<ScrollLayer> ScrollLayer::create(const engine::Size& size, engine::Node* node) {
    engine::RefPtr<ScrollLayer> layer(new ScrollLayer);
    return layer->initWithViewSize(size, node) ? layer : nullptr;
}

bool ScrollLayer::initWithViewSize(const engine::Size& size, engine::Node* node) {
    if (!Layer::init()) return false;
    // Keeps a container made here alive until addChild takes it; `node` and `container` are plain
    // pointers.
    engine::RefPtr<engine::Node> made;
    if (!node) {
        made = engine::Layer::create();
        made->setIgnoreAnchorPointForPosition(false);
        made->setAnchorPoint({0.f, 0.f});
        node = made.get();
    }
    container = node;
    setViewSize(size);
    setTouchEnabled(true);
    touches.reserve(15);
    bounceable = true;
    clippingToBounds = true;
    direction = Direction::BOTH;
    // Position 0 reads back as the offset (0, −content height), which is the list's start at the
    // view's bottom edge, until an offset is set.
    container->setPosition(0.f, 0.f);
    addChild(container);

    auto bar = IndicatorNode::create(IndicatorNode::Direction::BOTH, size, container);
    indicator = bar.get();
    indicator->setVisible(false);
    addChild(indicator);

    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    mouseListener_ = engine::EventListenerMouse::create();
    mouseListener_->onMouseScroll = [this](engine::EventMouse* event) { onMouseScroll(event); };
    dispatcher.addEventListenerWithSceneGraphPriority(mouseListener_.get(), this);
    stopListener_ = dispatcher.addCustomEventListener(
        kStopNotification,
        [this](engine::EventCustom* event) {
            // Every list hears this notification, so each compares the container. Switching touch
            // off and on forgets the finger and registers a new listener that has claimed no
            // touch.
            if (event->getUserData() != container) return;
            setTouchEnabled(false);
            setTouchEnabled(true);
        },
        this);
    return true;
}

double ScrollLayer::now() {
    return engine::getMillis() / 1000.0;
}

float ScrollLayer::screenFactor() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // A 1280 by 720 window gives 720 / 640 = 1.125, so speeds and step limits grow with the
    // shorter side.
    return std::min(win.width, win.height) / 640.f;
}

bool ScrollLayer::allows(int axis) const {
    if (direction == Direction::BOTH) return true;
    return axis == 0 ? direction == Direction::HORIZONTAL : direction == Direction::VERTICAL;
}

void ScrollLayer::setViewSize(const engine::Size& size) {
    viewSize = size;
    setContentSize(size);
}

void ScrollLayer::setContentOffset(const engine::Vec2& point) {
    // The container's origin is the list's top edge, with the rows below it. With a content height
    // of 1000, offset −600 puts the origin at 400, the top of a view 400 high. If the content
    // height changes and the position does not, the offset read back changes too.
    container->setPosition(point.x, point.y + container->getContentSize().height);
}

engine::Vec2 ScrollLayer::getContentOffset() const {
    const engine::Vec2 p = container->getPosition();
    return {p.x, p.y - container->getContentSize().height};
}

engine::Vec2 ScrollLayer::maxContainerOffset() const {
    return {0.f, 0.f};
}

engine::Vec2 ScrollLayer::minContainerOffset() const {
    const engine::Size content = container->getContentSize();
    // A view of 400 over content of 1000 gives −600. Content of 100 gives +300, and that positive
    // sign is how onTouchMoved and updatePosition tell content shorter than the view.
    return {viewSize.width - content.width * container->getScaleX(),
            viewSize.height - content.height * container->getScaleY()};
}

void ScrollLayer::setTouchEnabled(bool enabled) {
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    // The old listener goes first, or two of them would answer the same finger. isTouchEnabled
    // reads this pointer, so it must be null while touch is off.
    if (touchListener_) dispatcher.removeEventListener(touchListener_.get());
    touchListener_ = nullptr;
    if (enabled) {
        touchListener_ = engine::EventListenerTouchOneByOne::create();
        touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
            return onTouchBegan(t, e);
        };
        touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
        touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
        touchListener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
            onTouchCancelled(t, e);
        };
        dispatcher.addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    } else {
        touches.clear();
        fingerDown = 0;
        if (indicator) indicator->active = false;
    }
}

void ScrollLayer::setVisibleIndicator(bool visible) {
    indicator->setVisible(visible);
}

void ScrollLayer::setOpacity(uint8_t opacity) {
    Layer::setOpacity(opacity);
    // Both pointers are null until initWithViewSize has set them.
    if (indicator) indicator->setOpacity(opacity);
    if (container) container->setOpacity(opacity);
}

engine::Rect ScrollLayer::getViewRect() const {
    engine::Vec2 origin = convertToWorldSpace({0.f, 0.f});
    float sx = getScaleX(), sy = getScaleY();
    // Scales multiply up through the parents, which gives the right size as long as none of them
    // is rotated.
    for (const engine::Node* p = getParent(); p; p = p->getParent()) {
        sx *= p->getScaleX();
        sy *= p->getScaleY();
    }
    // A mirrored layer extends to the left of its origin. With sx −1, width 300 and origin 500,
    // the rectangle starts at 200 and its width is positive again, as the hit test and the clip
    // need.
    if (sx < 0.f) {
        origin.x += sx * viewSize.width;
        sx = -sx;
    }
    if (sy < 0.f) {
        origin.y += sy * viewSize.height;
        sy = -sy;
    }
    return {origin.x, origin.y, viewSize.width * sx, viewSize.height * sy};
}

void ScrollLayer::startSettle() {
    schedule([this](float dt) { updatePosition(dt); }, 0.f, kSettleKey);
}

void ScrollLayer::stopSettle() {
    unschedule(kSettleKey);
}

bool ScrollLayer::isSettling() const {
    return isScheduled(kSettleKey);
}

void ScrollLayer::jumpToOffset(const engine::Vec2& point) {
    stopSettle();
    // Without this, the old speed would be added to the next push of the wheel. The point is not
    // clamped here; one outside the bounds stays there until a settle runs.
    velocity = {0.f, 0.f};
    offset = point;
    setContentOffset(point);
}

bool ScrollLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !isTouchEnabled()) return false;
    if (touches.empty()) touchBeganPoint = touchPoint = convertTouchToNodeSpace(*touch);
    // One finger is followed at a time; a second is refused and left to other listeners.
    if (!touches.empty()) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    touches.push_back(touch);
    touchBeganPoint = touchPoint = convertTouchToNodeSpace(*touch);
    fingerDown = 1;
    touchBeganTime = lastMoveTime = now();
    stalled = false;
    // Taking the shown place, before the settle is stopped, lets a finger catch a gliding list
    // without a jump.
    offset = getContentOffset();
    stopSettle();
    indicator->active = true;
    return true;
}

void ScrollLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !isTouchEnabled()) return;
    if (std::find(touches.begin(), touches.end(), touch) == touches.end()) return;
    const engine::Vec2 p = convertTouchToNodeSpace(*touch);
    engine::Vec2 shown = offset;
    const engine::Vec2 low = minContainerOffset(), high = maxContainerOffset();
    for (int axis = 0; axis < 2; ++axis) {
        if (!allows(axis)) continue;
        float& raw = component(offset, axis);
        // `offset` follows the finger in full and only `shown` is held back, so moving back
        // retraces the same path. With a lower end of −600, a raw −640 is shown at −620, or at
        // −600 when not bounceable.
        raw += component(p, axis) - component(touchPoint, axis);
        float lower = component(low, axis), upper = component(high, axis);
        if (lower > 0.f) {
            // Content shorter than the view rests at one place.
            const float rest = direction == Direction::BOTH ? (lower + upper) / 2.f : lower;
            lower = upper = rest;
        }
        float& out = component(shown, axis);
        if (raw < lower)
            out = bounceable ? lower + (raw - lower) * 0.5f : lower;
        else if (raw > upper)
            out = bounceable ? upper + (raw - upper) * 0.5f : upper;
        else
            out = raw;
    }
    setContentOffset(shown);
    if (p.x != touchPoint.x || p.y != touchPoint.y) {
        const float d = std::hypot(p.x - touchPoint.x, p.y - touchPoint.y);
        touchPoint = p;
        const double t = now();
        // A gap of more than 0.15 s since the last real move marks a stall, unless this very move
        // is longer than 2 units and clears it.
        if (t - lastMoveTime > kStallSeconds) stalled = true;
        if (d > kMoveThreshold) {
            lastMoveTime = t;
            stalled = false;
        }
    }
}

void ScrollLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !isTouchEnabled()) return;
    std::erase(touches, touch);
    if (!touches.empty()) return;
    fingerDown = 0;
    velocity = {0.f, 0.f};
    const double t = now();
    // A finger that rested before lifting leaves the velocity at zero, so the list does not glide.
    if (t - lastMoveTime < kStallSeconds && !stalled) {
        const float ms = float((t - touchBeganTime) * 1000.0);
        // The speed comes from the whole touch, and dividing by the squared time favours short
        // flicks. At factor 1, 160 units in 200 ms give k = 800 and a speed of 20; the same path
        // in 400 ms gives k = 3200 and 5. The floor of 30 keeps k from nearing zero for touches
        // under about 39 ms.
        const float k = std::max(ms * (ms / 50.f), 30.f);
        const float limit = 100.f * screenFactor();
        for (int axis = 0; axis < 2; ++axis) {
            if (!allows(axis)) continue;
            const float v =
                (component(touchPoint, axis) - component(touchBeganPoint, axis)) / k * 100.f * screenFactor();
            component(velocity, axis) = std::clamp(v, -limit, limit);
        }
    }
    offset = getContentOffset();
    // Needed without a flick too: content left past an end must spring back.
    startSettle();
    indicator->active = false;
}

void ScrollLayer::onMouseScroll(engine::EventMouse* event) {
    if (!isVisible() || !isTouchEnabled() || fingerDown) return;
    if (!getViewRect().containsPoint(event->getLocation())) return;
    // Only after the view test, so that a wheel turned elsewhere still reaches the other
    // listeners.
    event->stopPropagation();
    const float limit = 100.f * screenFactor();
    // Turning the wheel away from the user shows earlier rows: the offset goes down.
    const engine::Vec2 push{-event->getScrollX(), -event->getScrollY()};
    for (int axis = 0; axis < 2; ++axis) {
        // A step that is no number would pass the clamp and carry the rows off for good.
        if (!allows(axis) || component(push, axis) == 0.f || !std::isfinite(component(push, axis))) continue;
        float& v = component(velocity, axis);
        // Turning the other way stops the glide first, as a finger would.
        if (v * component(push, axis) < 0.f) v = 0.f;
        // Steps add up, so quick turns glide further, up to the limit that flicks have too.
        v = std::clamp(v + component(push, axis) * kWheelSpeed * screenFactor(), -limit, limit);
    }
    // setContentOffset moves the container without touching `offset`, so the settle would
    // otherwise start from an old place.
    offset = getContentOffset();
    startSettle();
}

void ScrollLayer::updatePosition(float dt) {
    if (fingerDown) return;
    const float maxStep = 60.f * screenFactor();
    // Kept to find out at the end whether this call moved anything.
    const engine::Vec2 entry = offset;
    const engine::Vec2 low = minContainerOffset(), high = maxContainerOffset();
    for (int axis = 0; axis < 2; ++axis) {
        float& o = component(offset, axis);
        const float min = component(low, axis), max = component(high, axis);
        // A locked axis neither glides nor springs; an offset outside its bounds is set to a bound
        // in one step.
        if (!allows(axis)) {
            if (o <= min)
                o = min;
            else if (o > max)
                o = max;
            continue;
        }
        float lower = min, upper = max;
        // Short content has a single resting place, so both bounds become one. In a vertical list
        // with a view of 400 and content of 100 that is 300, the content at the top; with BOTH it
        // is 150, the middle.
        if (min > 0.f) {
            if (direction == Direction::BOTH)
                lower = upper = (min + max) / 2.f;
            else
                lower = upper = axis == 1 ? min : max;
        }
        float& v = component(velocity, axis);
        if (v != 0.f) {
            // The exponent scales the loss to the frame time: 0.96 for 1/60 s, 0.96² = 0.9216 for
            // 1/30 s.
            v *= std::pow(decelerationBase, dt * 60.f);
            if (std::fabs(v) < 0.001f)
                v = 0.f;
            else
                o += std::clamp(v, -maxStep, maxStep);
        }
        auto springTo = [&](float bound) {
            if (!bounceable) {
                o = bound;
                return;
            }
            // Past an end the glide loses speed faster, by 0.96 × 0.95 = 0.912 a frame, while a
            // sixth of the overshoot is taken back: 60 past the end becomes 50, apart from the
            // glide.
            v *= std::pow(0.95f, dt * 60.f);
            o += (bound - o) / 6.f;
            // Sixths alone would only creep nearer; the snap lets the offset become equal to the
            // bound, which the stop test below relies on.
            if (std::fabs(o - bound) < 0.001f) o = bound;
        };
        if (o <= lower)
            springTo(lower);
        else if (o > upper)
            springTo(upper);
    }
    // Ends the long tail of a glide, so that a following call finds nothing moved and can stop.
    if (std::hypot(velocity.x, velocity.y) < 0.05f) velocity = {0.f, 0.f};
    if (offset.x == entry.x && offset.y == entry.y) {
        // Rounded before the container is placed below, so the list comes to rest on whole units.
        offset = {std::round(offset.x), std::round(offset.y)};
        stopSettle();
    }
    setContentOffset(offset);
}

void ScrollLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
                        uint32_t flags) {
    if (!isVisible()) return;
    // The clip is set when the queued command runs, not here. Both commands use this layer's z
    // order, and the children's are queued between them.
    renderer.addCustom(getGlobalZOrder(),
                       [this](engine::Renderer& r, engine::GraphicsDevice&) { onBeforeDraw(r); });
    Layer::visit(renderer, parentToWorld, flags);
    renderer.addCustom(getGlobalZOrder(),
                       [this](engine::Renderer& r, engine::GraphicsDevice&) { onAfterDraw(r); });
}

void ScrollLayer::onBeforeDraw(engine::Renderer& renderer) {
    scissorRestored = false;
    if (!clippingToBounds) return;
    engine::Rect frame = getViewRect();
    frame.size.width += clipExtension.width;
    frame.size.height += clipExtension.height;
    if (renderer.isScissorEnabled()) {
        // Tells onAfterDraw which way to undo this: put back the enclosing clip, or switch
        // clipping off.
        scissorRestored = true;
        parentScissorRect = renderer.getScissorRect();
        const engine::Rect& p = parentScissorRect;
        // The overlap keeps a nested list inside its parent's clip: 0 to 400 within 100 to 500
        // leaves 100 to 400.
        const float left = std::max(frame.getMinX(), p.getMinX());
        const float bottom = std::max(frame.getMinY(), p.getMinY());
        const float right = std::min(frame.getMaxX(), p.getMaxX());
        const float top = std::min(frame.getMaxY(), p.getMaxY());
        // Rectangles that do not meet leave the enclosing clip as it is.
        if (left < right && bottom < top) renderer.setScissorRect({left, bottom, right - left, top - bottom});
    } else {
        renderer.setScissorEnabled(true);
        renderer.setScissorRect(frame);
    }
}

void ScrollLayer::onAfterDraw(engine::Renderer& renderer) {
    // Must read the same value as onBeforeDraw did. If the flag were cleared between the two, the
    // clip would stay on for whatever is drawn next.
    if (!clippingToBounds) return;
    if (scissorRestored)
        renderer.setScissorRect(parentScissorRect);
    else
        renderer.setScissorEnabled(false);
}

}  // namespace my
