#pragma once
// Touch listeners: one touch at a time with claiming, or all touches of an event at once.

#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/EventListener.h"

namespace engine {

/// "Began" returns true to claim the touch; the claimer alone then receives its moves and its
/// end. With swallowing on, a claimed touch reaches no listener after this one. A claimer that is
/// hidden, paused or disabled when its touch ends (or while input is off) gets "cancelled" instead.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static RefPtr<EventListenerTouchOneByOne> create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

  private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool swallow_ = false;
    std::vector<int> claimed_;  // ids of the touches this listener claimed
};

/// Receives every touch that no one-by-one listener swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
  public:
    static RefPtr<EventListenerTouchAllAtOnce> create();

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

  private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

}  // namespace engine
