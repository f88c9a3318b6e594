/*
 * Makes the listeners through create(), since their constructors are private. A new listener hears
 * nothing until it is registered with the dispatcher.
 */
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerMouse.h"
#include "engine/EventListenerTouch.h"

namespace engine {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return new EventListenerTouchOneByOne;
}

RefPtr<EventListenerTouchAllAtOnce> EventListenerTouchAllAtOnce::create() {
    return new EventListenerTouchAllAtOnce;
}

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return new EventListenerKeyboard;
}

RefPtr<EventListenerMouse> EventListenerMouse::create() {
    return new EventListenerMouse;
}

RefPtr<EventListenerCustom> EventListenerCustom::create(const std::string& eventName,
                                                        std::function<void(EventCustom*)> callback) {
    // The callback is moved along, so what it captured is not copied a second time.
    return new EventListenerCustom(eventName, std::move(callback));
}

}  // namespace engine
