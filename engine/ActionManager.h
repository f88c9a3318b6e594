#pragma once
// Runs the actions of every node, once per frame. Holds the actions and their targets while they
// run; stopping an action (or all of a target's) during a frame is safe.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target`; a paused target's actions wait until it resumes.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    /// Steps every action of every unpaused target by `dt` seconds and drops finished ones.
    void update(float dt);

  private:
    struct Element;
    Element* find(const Node* target) const;
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    // Kept between frames so that the per-frame bookkeeping reuses its memory.
    std::vector<std::unique_ptr<Element>> spareElements_;
    std::vector<std::unique_ptr<Element>> droppedElements_;
    std::vector<RefPtr<Action>> droppedActions_;
    bool updating_ = false;
    bool compacting_ = false;
};

}  // namespace engine
