#pragma once
// Listener for the mouse wheel (and a touchpad's two-finger scroll).

#include <functional>

#include "engine/Event.h"
#include "engine/EventListener.h"

namespace engine {

class EventListenerMouse : public EventListener {
  public:
    static RefPtr<EventListenerMouse> create();

    std::function<void(EventMouse*)> onMouseScroll;

  private:
    EventListenerMouse() : EventListener(Type::Mouse) {}
};

}  // namespace engine
