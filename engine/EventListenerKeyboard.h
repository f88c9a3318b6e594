#pragma once
// Keyboard (and game-controller button) listener with engine key codes.

#include <functional>

#include "engine/Event.h"
#include "engine/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
  public:
    static RefPtr<EventListenerKeyboard> create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
