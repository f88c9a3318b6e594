#pragma once
// Events handed to listeners: touches, keys and named custom events.

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/KeyCode.h"

namespace engine {

class Node;
class Touch;

class Event {
  public:
    enum class Type { Touch, Keyboard, Custom, Mouse };
    virtual ~Event() = default;

    Type getType() const { return type_; }
    /// Listeners after the current one do not receive this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    /// When the input behind the event happened, in milliseconds on getMillis's clock (0 for
    /// events that no input made).
    double getInstant() const { return instant_; }
    void setInstant(double ms) { instant_ = ms; }
    /// Node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

  protected:
    explicit Event(Type type) : type_(type) {}

  private:
    Type type_;
    bool stopped_ = false;
    double instant_ = 0.0;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
  public:
    enum class EventCode { Began, Moved, Ended, Cancelled };
    /// The touches are not owned.
    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::Touch), code_(code), touches_(std::move(touches)) {}
    EventCode getEventCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

  private:
    EventCode code_;
    std::vector<Touch*> touches_;
};

class EventKeyboard : public Event {
  public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

  private:
    KeyCode key_;
    bool pressed_;
};

/// A turn of the mouse wheel or a two-finger scroll on a touchpad, with the pointer's place.
class EventMouse : public Event {
  public:
    /// `location` in world space (y up); `scrollX`/`scrollY` in wheel steps (fractions from a
    /// touchpad), x > 0 to the right and y > 0 up (as the system's scroll setting reports).
    EventMouse(const Vec2& location, float scrollX, float scrollY)
        : Event(Type::Mouse), location_(location), scrollX_(scrollX), scrollY_(scrollY) {}
    Vec2 getLocation() const { return location_; }
    float getScrollX() const { return scrollX_; }
    float getScrollY() const { return scrollY_; }

  private:
    Vec2 location_;
    float scrollX_;
    float scrollY_;
};

class EventCustom : public Event {
  public:
    explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    /// Free pointer from the sender; not owned.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

  private:
    std::string name_;
    void* userData_ = nullptr;
};

}  // namespace engine
