#pragma once
// Base of the event listeners. A listener is registered with the event dispatcher either for a
// node (scene-graph priority: the node drawn on top hears first; paused while the node is not
// running or not visible) or with a fixed priority.

#include <cstdint>

#include "engine/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom, Mouse };

    Type getType() const { return type_; }
    /// A disabled listener hears nothing but stays registered.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    /// The node of a scene-graph listener, else null.
    Node* getAssociatedNode() const { return node_; }
    /// The node whose destruction removes this listener (the associated node of a scene-graph
    /// listener, or the owner named at a fixed-priority registration), else null.
    int getFixedPriority() const { return fixedPriority_; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    Node* owner_ = nullptr;
    int fixedPriority_ = 0;
};

}  // namespace engine
