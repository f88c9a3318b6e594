/*
 * Timed changes of a node's position, scale, rotation, opacity and colour. startWithTarget()
 * records the start values from a target that must not be null, and update() sets the state as
 * start plus a share of the change, not as a step from the current value. Uneven frames therefore
 * add no error, but other changes to the same property during the run are overwritten. Clones are
 * made from the creation values, so they record their own start.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

uint8_t toByte(float v) {
    // Rounds, then clamps before narrowing: 127.5 becomes 128 and 300 becomes 255, where a bare
    // cast would wrap to 44.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
    return new MoveBy(duration, delta);
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}
RefPtr<Action> MoveBy::clone() const {
    return create(duration_, delta_);
}
RefPtr<Action> MoveBy::reverse() const {
    return create(duration_, delta_ * -1.f);
}

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    return new MoveTo(duration, position);
}
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // start_ must have been recorded by the base call first. A repeated run that begins at end_
    // gets a zero delta and stands still.
    delta_ = end_ - start_;
}
RefPtr<Action> MoveTo::clone() const {
    return create(duration_, end_);
}

RefPtr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    // At least one jump, so 0 or a negative count still gives an arc.
    return new JumpBy(duration, delta, height, std::max(1, jumps));
}
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void JumpBy::update(float t) {
    if (!target_) return;
    // hop is the progress within the current jump, and the parabola below peaks at height_ when
    // hop is 0.5. With 2 jumps and height 40, t = 0.25 lifts by 4 * 40 * 0.5 * 0.5 = 40, and t =
    // 0.5 is back on the ground line. At t = 1 fmod gives 0, so the move ends without lift.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.f);
    const float lift = 4.f * height_ * hop * (1.f - hop);
    target_->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + lift);
}
RefPtr<Action> JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}
RefPtr<Action> JumpBy::reverse() const {
    return create(duration_, delta_ * -1.f, height_, jumps_);
}

RefPtr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return new JumpTo(duration, position, height, std::max(1, jumps));
}
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}
RefPtr<Action> JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return new ScaleTo(duration, sx, sy);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}
RefPtr<Action> ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    return new ScaleBy(duration, sx, sy);
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The end is worked out anew at each start, so repeats multiply: from scale 2 with factor 1.5,
    // two runs give 3 and then 4.5.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}
RefPtr<Action> ScaleBy::clone() const {
    return create(duration_, byX_, byY_);
}
RefPtr<Action> ScaleBy::reverse() const {
    // A zero factor has no inverse, so there is no way back to the earlier scale.
    if (byX_ == 0.f || byY_ == 0.f) return nullptr;
    return create(duration_, 1.f / byX_, 1.f / byY_);
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return new RotateTo(duration, degrees);
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The remainder lies within -180..180, which makes the turn take the shorter way. From 350 to
    // 10 the difference of -340 becomes 20, so the rotation ends at 370, the same angle as 10.
    diff_ = std::remainder(end_ - start_, 360.f);
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}
RefPtr<Action> RotateTo::clone() const {
    return create(duration_, end_);
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return new RotateBy(duration, degrees);
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    // The angle is not reduced, so a delta of 720 makes two full turns.
    if (target_) target_->setRotation(start_ + delta_ * t);
}
RefPtr<Action> RotateBy::clone() const {
    return create(duration_, delta_);
}
RefPtr<Action> RotateBy::reverse() const {
    return create(duration_, -delta_);
}

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return new FadeTo(duration, opacity);
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(toByte(lerp(from_, to_, t)));
}
RefPtr<Action> FadeTo::clone() const {
    return create(duration_, to_);
}

RefPtr<FadeIn> FadeIn::create(float duration) {
    return new FadeIn(duration);
}
RefPtr<Action> FadeIn::clone() const {
    return create(duration_);
}
RefPtr<Action> FadeIn::reverse() const {
    // Always a FadeOut, whatever opacity the target had when the fade began.
    return FadeOut::create(duration_);
}

RefPtr<FadeOut> FadeOut::create(float duration) {
    return new FadeOut(duration);
}
RefPtr<Action> FadeOut::clone() const {
    return create(duration_);
}
RefPtr<Action> FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

RefPtr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return new TintTo(duration, Color3B{r, g, b});
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(
        {toByte(lerp(from_.r, to_.r, t)), toByte(lerp(from_.g, to_.g, t)), toByte(lerp(from_.b, to_.b, t))});
}
RefPtr<Action> TintTo::clone() const {
    return create(duration_, to_.r, to_.g, to_.b);
}

RefPtr<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return new TintBy(duration, dr, dg, db);
}
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}
void TintBy::update(float t) {
    if (!target_) return;
    // Channels are clamped only when written. From 200 with an offset of 100, halfway gives 250
    // and the end gives 255, not 300; a reverse started there goes down to 155 rather than 200.
    target_->setColor({toByte(from_.r + dr_ * t), toByte(from_.g + dg_ * t), toByte(from_.b + db_ * t)});
}
RefPtr<Action> TintBy::clone() const {
    return create(duration_, dr_, dg_, db_);
}
RefPtr<Action> TintBy::reverse() const {
    // Negation promotes to int, hence the casts back.
    return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_),
                  static_cast<int16_t>(-db_));
}

RefPtr<DelayTime> DelayTime::create(float duration) {
    return new DelayTime(duration);
}
RefPtr<Action> DelayTime::clone() const {
    return create(duration_);
}
RefPtr<Action> DelayTime::reverse() const {
    // A pause reverses to an equal pause, which keeps the timing of a reversed sequence.
    return create(duration_);
}

}  // namespace engine
