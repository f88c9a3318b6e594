#pragma once
// Actions made of other actions: sequences, spawns and repeats.

#include <vector>

#include "engine/Action.h"

namespace engine {

/// Runs its steps back to back. A step ending inside a frame hands the rest of that frame's time
/// to the next step, so no frame is lost at a hand-over.
class Sequence : public ActionInterval {
  public:
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> steps);
    template <class... A>
    static RefPtr<Sequence> create(const RefPtr<A>&... steps) {
        return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(steps)...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    Sequence(std::vector<RefPtr<FiniteTimeAction>> steps, float duration);
    std::vector<RefPtr<FiniteTimeAction>> steps_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

/// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    template <class... A>
    static RefPtr<Spawn> create(const RefPtr<A>&... actions) {
        return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(actions)...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

/// Runs `action` `times` times in a row, restarting it from the target's state each time.
class Repeat : public ActionInterval {
  public:
    static RefPtr<Repeat> create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

/// Restarts `action` whenever it ends; time past its end is carried into the next round.
class RepeatForever : public Action {
  public:
    static RefPtr<RepeatForever> create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
