#pragma once
// Base classes of actions. An action changes its target over time; the action manager steps it
// once per frame. Durations are seconds.

#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    /// Binds the action to `target` and records the start values.
    virtual void startWithTarget(Node* target);
    /// Called when the action finishes or is stopped; the action no longer touches its target.
    virtual void stop();
    virtual bool isDone() const = 0;
    /// Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    /// Sets the state at progress `t` (0 = start, 1 = end).
    virtual void update(float t) { (void)t; }
    /// A fresh, unstarted copy.
    virtual RefPtr<Action> clone() const = 0;
    /// The action that undoes this one, or empty when there is none.
    virtual RefPtr<Action> reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

  protected:
    Action() = default;

    Node* target_ = nullptr;

  private:
    int tag_ = INVALID_TAG;
};

/// An action with a known duration (0 for instant actions).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }

  protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0.f ? 0.f : duration) {}

    float duration_;
};

/// Changes its target over `duration` seconds. Custom actions derive from it and implement
/// `update(t)` (and `clone`); `update` receives the progress 0..1.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    /// Seconds run since the start (may exceed the duration on the last step).
    double getElapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

  private:
    double elapsed_ = 0.0;
};

/// Acts once, at its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

  protected:
    ActionInstant() : FiniteTimeAction(0.f) {}

  private:
    bool done_ = false;
};

/// Tolerance (seconds) for treating accumulated frame times as having reached an end time.
inline constexpr double kActionTimeEpsilon = 1e-6;

}  // namespace engine
