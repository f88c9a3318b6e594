#pragma once
// Delivers touch, keyboard and custom events to registered listeners.
// Order: fixed priorities below 0 (ascending), then scene-graph listeners (the node drawn on top
// first), then fixed priorities above 0 (ascending). Listeners added during a dispatch hear the
// next event; a listener removed during a dispatch hears nothing more, at once.

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Ref.h"

namespace engine {

class EventListenerCustom;
class EventListenerTouchOneByOne;

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers `listener` (retained) for `node`. Ignored when the listener is already registered.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers `listener` (retained) with `priority`, which must not be 0 (0 means scene graph).
    /// A listener whose callbacks reach into a node names it as `owner`: it is removed when the
    /// owner is destroyed, however the owner left the scene.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority, Node* owner = nullptr);
    /// Registers a custom-event listener with fixed priority 1 (removed with `owner`) and returns it.
    RefPtr<EventListenerCustom> addCustomEventListener(const std::string& eventName,
                                                       std::function<void(EventCustom*)> callback,
                                                       Node* owner = nullptr);

    void removeEventListener(EventListener* listener);
    /// Removes the listeners of `node`, its scene-graph ones and the fixed-priority ones it owns
    /// (and those of its descendants when `recursive`).
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(const Node* node, bool recursive = false);
    void resumeEventListenersForTarget(const Node* node, bool recursive = false);

    /// When off, keys and new touches are dropped and the end of a touch that a one-by-one listener
    /// claimed reaches it as a cancel (transitions switch input off); custom events still arrive.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);
    /// Sends an `EventCustom` named `eventName` carrying `userData` (not owned).
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

  private:
    void addListener(EventListener* listener);
    void setPausedForTarget(const Node* node, bool recursive, bool paused);
    /// Listeners of `type` (and `customName` for custom events) in calling order.
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type type, const std::string* customName) const;
    bool isAvailable(const EventListener& listener) const;
    void dispatchTouch(EventTouch& event);
    void compact();

    std::vector<RefPtr<EventListener>> listeners_;
    bool enabled_ = true;
    int dispatching_ = 0;
};

}  // namespace engine
