#pragma once
// A horizontal slider of three pictures: the track, the progress (the track's filled part, shown
// from the left up to the value) and the thumb standing at the value. A touch on it moves the
// value to the finger and follows it until release; the touch is swallowed.

#include <functional>
#include <string>

#include "engine/EventListenerTouch.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class Slider : public Node {
  public:
    /// Called with the slider whenever its value changed (by a touch or `setValue`).
    using Callback = std::function<void(Slider* sender)>;

    /// The three pictures through the texture cache; empty when one cannot be loaded.
    static RefPtr<Slider> create(const std::string& trackFile, const std::string& progressFile,
                                 const std::string& thumbFile);
    /// Uses the given sprites (retained as children; their anchors and positions are set here).
    static RefPtr<Slider> createWithSprites(Sprite* track, Sprite* progress, Sprite* thumb);
    bool initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb);

    /// The range; the value is kept inside it. 0 to 1 at first.
    void setMinimumValue(float value);
    void setMaximumValue(float value);
    float getMinimumValue() const { return minimum_; }
    float getMaximumValue() const { return maximum_; }
    /// Sets the value, limited to the range.
    void setValue(float value);
    float getValue() const { return value_; }
    void setValueChangedCallback(Callback callback) { callback_ = std::move(callback); }

    /// A disabled slider ignores touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// True while a finger drags the value.
    bool isTracking() const { return tracking_; }

    Sprite* getTrackSprite() const { return track_.get(); }
    Sprite* getProgressSprite() const { return progress_.get(); }
    Sprite* getThumbSprite() const { return thumb_.get(); }

    void onExit() override;

  protected:
    Slider() = default;

  private:
    void layout();
    /// The value under `location` (world space), limited to the range.
    float valueAt(const Vec2& location) const;
    bool onTouchBegan(Touch* touch);

    RefPtr<Sprite> track_;
    RefPtr<Sprite> progress_;
    RefPtr<Sprite> thumb_;
    Rect progressRect_;  ///< the progress sprite's full texture rectangle
    RefPtr<EventListenerTouchOneByOne> listener_;
    Callback callback_;
    float minimum_ = 0.f;
    float maximum_ = 1.f;
    float value_ = 0.f;
    bool enabled_ = true;
    bool tracking_ = false;
};

}  // namespace engine
