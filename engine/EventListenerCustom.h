/*
 * Ties one event name to one callback, both set at construction; the dispatcher, a friend,
 * compares the name and calls the callback itself.
 */
#pragma once
// Listener for custom events of one name.

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/EventListener.h"

namespace engine {

class EventListenerCustom : public EventListener {
  public:
    static RefPtr<EventListenerCustom> create(const std::string& eventName,
                                              std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return eventName_; }

  private:
    friend class EventDispatcher;
    EventListenerCustom(const std::string& name, std::function<void(EventCustom*)> callback)
        : EventListener(Type::Custom), eventName_(name), callback_(std::move(callback)) {}
    // Compared as a whole string, so case matters.
    std::string eventName_;
    // May be empty; the dispatcher tests it before the call.
    std::function<void(EventCustom*)> callback_;
};

}  // namespace engine
