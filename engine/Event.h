#pragma once
// Events handed to listeners: touches, keys and named custom events.

#include <string>
#include <vector>

#include "engine/KeyCode.h"

namespace engine {

class Node;
class Touch;

class Event {
  public:
    enum class Type { Touch, Keyboard, Custom };
    virtual ~Event() = default;

    Type getType() const { return type_; }
    /// Listeners after the current one do not receive this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    /// Node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

  protected:
    explicit Event(Type type) : type_(type) {}

  private:
    Type type_;
    bool stopped_ = false;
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
