#pragma once
// The small pause button in a corner of the play screen, for the mouse and touch screens: a tap
// on it pauses instead of hitting the drum's rim. Hidden, it takes no touches.

#include <functional>

#include "engine/DrawNode.h"
#include "engine/EventListenerTouch.h"
#include "engine/Node.h"

namespace my {

class PauseButton : public engine::Node {
  public:
    static constexpr float kSize = 44.f;

    /// A button (its bottom-left at its position) that runs `pressed` when a touch begins on it.
    static engine::RefPtr<PauseButton> create(std::function<void()> pressed);

    void onEnter() override;
    void onExit() override;

  protected:
    PauseButton() = default;

  private:
    bool initWithCallback(std::function<void()> pressed);

    std::function<void()> pressed_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touches_;
};

}  // namespace my
