/*
 * Maps a value in a range to a fraction of the width and back: layout() places the pictures from
 * the value, valueAt() reads a value from a touch. Touches and range changes all end in
 * setValue(), which limits the value, lays out and then reports a change. `tracking_` ties moves
 * and the release to a touch that was accepted. The sprites must be set before any of this runs,
 * as layout() uses them unchecked.
 */
#include "engine/Slider.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Touch.h"

namespace engine {

RefPtr<Slider> Slider::create(const std::string& trackFile, const std::string& progressFile,
                              const std::string& thumbFile) {
    return createWithSprites(Sprite::create(trackFile), Sprite::create(progressFile),
                             Sprite::create(thumbFile));
}

RefPtr<Slider> Slider::createWithSprites(Sprite* track, Sprite* progress, Sprite* thumb) {
    RefPtr<Slider> slider(new Slider);
    return slider->initWithSprites(track, progress, thumb) ? slider : nullptr;
}

bool Slider::initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb) {
    if (!track || !progress || !thumb || !init()) return false;
    track_ = track;
    progress_ = progress;
    thumb_ = thumb;
    // Kept before layout() first narrows the sprite's rectangle; every later cut is taken from
    // this full one, so cuts do not add up.
    progressRect_ = progress->getTextureRect();
    setAnchorPoint({0.5f, 0.5f});
    const Size trackSize = track->getContentSize();
    // The taller picture sets the height: a track of 20 and a thumb of 44 give 44, with both
    // centred at 22.
    setContentSize({trackSize.width, std::max(trackSize.height, thumb->getContentSize().height)});
    for (Sprite* part : {track, progress}) {
        part->setAnchorPoint({0.f, 0.5f});
        part->setPosition(0.f, contentSize_.height / 2.f);
    }
    thumb->setAnchorPoint({0.5f, 0.5f});
    addChild(track, 0);
    addChild(progress, 1);
    addChild(thumb, 2);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    layout();

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) {
        if (tracking_) setValue(valueAt(t->getLocation()));
    };
    listener_->onTouchEnded = [this](Touch* t, Event*) {
        if (!tracking_) return;
        // Cleared before the last setValue(), so a callback asking isTracking() already sees the
        // drag as over.
        tracking_ = false;
        setValue(valueAt(t->getLocation()));
    };
    // A cancelled touch keeps the value reached so far.
    listener_->onTouchCancelled = [this](Touch*, Event*) { tracking_ = false; };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Slider::setMinimumValue(float value) {
    minimum_ = value;
    // Moving the other end along keeps minimum <= maximum, which std::clamp requires. With 0 to 1,
    // a minimum of 5 gives 5 to 5, and the value becomes 5.
    maximum_ = std::max(maximum_, minimum_);
    setValue(value_);
}

void Slider::setMaximumValue(float value) {
    maximum_ = value;
    minimum_ = std::min(minimum_, maximum_);
    setValue(value_);
}

void Slider::setValue(float value) {
    value = std::clamp(value, minimum_, maximum_);
    const bool changed = value != value_;
    value_ = value;
    // Runs even for an unchanged value, because a new range moves the thumb, and before the
    // callback, so that it finds the pictures in place.
    layout();
    if (changed && callback_) {
        RefPtr<Slider> keep(this);  // the call-back may remove the slider
        // A copy is called, so the callback may replace `callback_` while it runs.
        auto callback = callback_;
        callback(this);
    }
}

void Slider::onExit() {
    Node::onExit();
    // Leaving the scene during a drag would otherwise keep `tracking_` set, and onTouchBegan()
    // would refuse every new touch.
    tracking_ = false;
}

void Slider::layout() {
    const float range = maximum_ - minimum_;
    // An empty range gives 0 instead of a division by zero. For 10 to 30, value 15 gives 0.25, the
    // thumb at 50 of 200.
    const float fraction = range > 0.f ? (value_ - minimum_) / range : 0.f;
    // The progress picture is cut, not squeezed, so its pattern stays where the track has it.
    Rect shown = progressRect_;
    shown.size.width = progressRect_.size.width * fraction;
    progress_->setTextureRect(shown);
    thumb_->setPosition(contentSize_.width * fraction, contentSize_.height / 2.f);
}

float Slider::valueAt(const Vec2& location) const {
    const float width = contentSize_.width;
    if (width <= 0.f) return minimum_;
    const float fraction = std::clamp(convertToNodeSpace(location).x / width, 0.f, 1.f);
    return minimum_ + (maximum_ - minimum_) * fraction;
}

bool Slider::onTouchBegan(Touch* touch) {
    if (!enabled_ || tracking_) return false;
    // Half a thumb beyond either end still catches the thumb standing there.
    const float reach = thumb_->getContentSize().width / 2.f;
    // A width of 200 and a thumb of 40 accept x from -20 to 220; valueAt() limits the overhang to
    // the end values.
    const Rect area(-reach, 0.f, contentSize_.width + 2.f * reach, contentSize_.height);
    if (!area.containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    tracking_ = true;
    setValue(valueAt(touch->getLocation()));
    return true;
}

}  // namespace engine
