/*
 * Keeps one element per target with the actions running on it, and steps them from update. Removal
 * has two stages: an entry is marked and its action stopped, then compact drops the marked
 * entries, at once outside update or at the end of it. This keeps indices valid while actions
 * being stepped add or remove others. An element left without actions releases its target and goes
 * to a spare list, from which addAction takes it again.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

struct ActionManager::Element {
    RefPtr<Node> target;
    struct Entry {
        RefPtr<Action> action;
        bool removed = false;
    };
    std::vector<Entry> actions;
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (const auto& e : elements_) {
        if (e->target.get() == target) return e.get();
    }
    return nullptr;
}

// The paused argument counts only when the target gets a new element; a target that already has
// one keeps its current state. The entry is stored before startWithTarget, so the action is
// already held, and can be found by tag, while it starts.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        if (spareElements_.empty()) {
            elements_.push_back(std::make_unique<Element>());
        } else {
            elements_.push_back(std::move(spareElements_.back()));
            spareElements_.pop_back();
        }
        element = elements_.back().get();
        element->target = target;
        element->paused = paused;
    }
    element->actions.push_back({action});
    action->startWithTarget(target);
}

// Marks the action under each target that holds it. Outside update the entry is dropped right
// away, which may free the action, so a caller without its own reference must not use the pointer
// afterwards.
void ActionManager::removeAction(Action* action) {
    for (auto& e : elements_) {
        for (auto& entry : e->actions) {
            if (entry.action.get() == action && !entry.removed) {
                entry.removed = true;
                action->stop();
            }
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (auto& entry : element->actions) {
        if (!entry.removed && entry.action->getTag() == tag) {
            entry.removed = true;
            entry.action->stop();
            // Only the first match goes, the one added earliest; later actions with the same tag
            // keep running.
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (auto& entry : element->actions) {
        if (!entry.removed) {
            entry.removed = true;
            entry.action->stop();
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    for (auto& e : elements_) {
        for (auto& entry : e->actions) {
            if (!entry.removed) {
                entry.removed = true;
                entry.action->stop();
            }
        }
    }
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (auto& entry : element->actions) {
        if (!entry.removed && entry.action->getTag() == tag) return entry.action.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](const auto& e) { return !e.removed; }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions and targets added during this frame start stepping next frame.
    const size_t elementCount = elements_.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element& element = *elements_[i];
        // Read once per target, so a pause made by one of its own actions takes effect from the
        // next frame.
        if (element.paused) continue;
        const size_t actionCount = element.actions.size();
        for (size_t j = 0; j < actionCount; ++j) {
            if (element.actions[j].removed) continue;
            // Entries are looked up by index each time because step may add an action to this
            // target and reallocate the vector. The element itself stays put, as growing elements_
            // moves only the pointers.
            RefPtr<Action> action = element.actions[j].action;
            action->step(dt);
            // An action removed during its own step has been stopped already; without this check
            // stop would run twice.
            if (!element.actions[j].removed && action->isDone()) {
                element.actions[j].removed = true;
                action->stop();
            }
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (compacting_) return;
    compacting_ = true;
    // What is dropped is released only after the lists are consistent again: releasing an action
    // or a target can run destructors that call back into this manager (and mark more entries).
    bool again = true;
    while (again) {
        for (auto& e : elements_) {
            for (auto& entry : e->actions) {
                if (entry.removed) droppedActions_.push_back(std::move(entry.action));
            }
            std::erase_if(e->actions, [](const auto& entry) { return entry.removed; });
            if (e->actions.empty()) droppedElements_.push_back(std::move(e));
        }
        // Elements moved out left null pointers, which find would dereference, so they go before
        // any release can call back in.
        std::erase(elements_, nullptr);
        // A pass that dropped something is followed by another, because nested calls to compact
        // return early and leave only marks behind.
        again = !droppedActions_.empty() || !droppedElements_.empty();
        droppedActions_.clear();
        for (auto& e : droppedElements_) e->target = nullptr;
        for (auto& e : droppedElements_) spareElements_.push_back(std::move(e));
        droppedElements_.clear();
    }
    compacting_ = false;
}

}  // namespace engine
