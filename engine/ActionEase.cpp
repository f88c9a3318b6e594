/*
 * An easing runs as an interval as long as its inner action: the base class works out the
 * progress, ease() bends it, and the result goes to the inner action's update(). The inner action
 * is never stepped, but it shares start and stop, so it records and releases the same target. No
 * easing overrides reverse(), so a sequence or spawn holding one cannot be reversed.
 */
#include "engine/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.f;
}

// The duration is read from inner, which must not be null; the create() functions return empty
// before getting here.
ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

RefPtr<ActionInterval> ActionEase::cloneInner() const {
    // A copy needs its own inner action, since that holds the target and start values of one run.
    return RefPtr<ActionInterval>(static_cast<ActionInterval*>(inner_->clone().get()));
}

RefPtr<EaseIn> EaseIn::create(ActionInterval* action, float rate) {
    return action ? new EaseIn(action, rate) : nullptr;
}
float EaseIn::ease(float t) const {
    // With rate 2, half the time gives 0.25 of the way.
    return std::pow(t, rate_);
}
RefPtr<Action> EaseIn::clone() const {
    return create(cloneInner(), rate_);
}

RefPtr<EaseOut> EaseOut::create(ActionInterval* action, float rate) {
    return action ? new EaseOut(action, rate) : nullptr;
}
float EaseOut::ease(float t) const {
    return std::pow(t, 1.f / rate_);
}
RefPtr<Action> EaseOut::clone() const {
    return create(cloneInner(), rate_);
}

RefPtr<EaseInOut> EaseInOut::create(ActionInterval* action, float rate) {
    return action ? new EaseInOut(action, rate) : nullptr;
}
float EaseInOut::ease(float t) const {
    // u runs 0..2, and both halves meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    const float u = t * 2.f;
    if (u < 1.f) return 0.5f * std::pow(u, rate_);
    return 1.f - 0.5f * std::pow(2.f - u, rate_);
}
RefPtr<Action> EaseInOut::clone() const {
    return create(cloneInner(), rate_);
}

RefPtr<EaseSineIn> EaseSineIn::create(ActionInterval* action) {
    return action ? new EaseSineIn(action) : nullptr;
}
float EaseSineIn::ease(float t) const {
    return 1.f - std::cos(t * kHalfPi);
}
RefPtr<Action> EaseSineIn::clone() const {
    return create(cloneInner());
}

RefPtr<EaseSineOut> EaseSineOut::create(ActionInterval* action) {
    return action ? new EaseSineOut(action) : nullptr;
}
float EaseSineOut::ease(float t) const {
    return std::sin(t * kHalfPi);
}
RefPtr<Action> EaseSineOut::clone() const {
    return create(cloneInner());
}

RefPtr<EaseSineInOut> EaseSineInOut::create(ActionInterval* action) {
    return action ? new EaseSineInOut(action) : nullptr;
}
float EaseSineInOut::ease(float t) const {
    return 0.5f * (1.f - std::cos(t * 2.f * kHalfPi));
}
RefPtr<Action> EaseSineInOut::clone() const {
    return create(cloneInner());
}

}  // namespace engine
