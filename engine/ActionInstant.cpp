/*
 * The whole effect of each action lies in update(), which ignores its progress argument because it
 * is meant to be called once per run, by ActionInstant::step() or by an enclosing composite.
 * Nothing is recorded at the start, so a clone needs only the creation arguments. Those acting on
 * a node do nothing without a target.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return new CallFunc(std::move(function));
}
void CallFunc::update(float) {
    // Calling an empty std::function would throw, so it is skipped.
    if (function_) function_();
}
RefPtr<Action> CallFunc::clone() const {
    return create(function_);
}

RefPtr<Show> Show::create() {
    return new Show;
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
RefPtr<Action> Show::clone() const {
    return create();
}
RefPtr<Action> Show::reverse() const {
    return Hide::create();
}

RefPtr<Hide> Hide::create() {
    return new Hide;
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
RefPtr<Action> Hide::clone() const {
    return create();
}
RefPtr<Action> Hide::reverse() const {
    return Show::create();
}

RefPtr<ToggleVisibility> ToggleVisibility::create() {
    return new ToggleVisibility;
}
void ToggleVisibility::update(float) {
    // The state is read when the action runs, so a second toggle undoes the first.
    if (target_) target_->setVisible(!target_->isVisible());
}
RefPtr<Action> ToggleVisibility::clone() const {
    return create();
}
RefPtr<Action> ToggleVisibility::reverse() const {
    return create();
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    return new RemoveSelf(cleanup);
}
void RemoveSelf::update(float) {
    // This can stop the very action that is running, so enclosing composites check for that
    // afterwards.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}
RefPtr<Action> RemoveSelf::clone() const {
    return create(cleanup_);
}

RefPtr<Place> Place::create(const Vec2& position) {
    return new Place(position);
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}
RefPtr<Action> Place::clone() const {
    return create(position_);
}

}  // namespace engine
