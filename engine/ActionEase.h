#pragma once
// Easing: wraps an interval action and reshapes its progress t (0..1).

#include "engine/Action.h"

namespace engine {

/// Base of the easing actions: runs `inner` with the progress mapped by `ease(t)`.
class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    /// The easing curve; maps 0 to 0 and 1 to 1.
    virtual float ease(float t) const = 0;

  protected:
    explicit ActionEase(ActionInterval* inner);
    RefPtr<ActionInterval> cloneInner() const;
    RefPtr<ActionInterval> inner_;
};

/// t^rate.
class EaseIn : public ActionEase {
  public:
    static RefPtr<EaseIn> create(ActionInterval* action, float rate);
    float ease(float t) const override;
    RefPtr<Action> clone() const override;

  private:
    EaseIn(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float rate_;
};

/// t^(1/rate).
class EaseOut : public ActionEase {
  public:
    static RefPtr<EaseOut> create(ActionInterval* action, float rate);
    float ease(float t) const override;
    RefPtr<Action> clone() const override;

  private:
    EaseOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float rate_;
};

/// Ease-in over the first half, ease-out over the second: (2t)^rate / 2, then mirrored.
class EaseInOut : public ActionEase {
  public:
    static RefPtr<EaseInOut> create(ActionInterval* action, float rate);
    float ease(float t) const override;
    RefPtr<Action> clone() const override;

  private:
    EaseInOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float rate_;
};

/// 1 − cos(t π/2).
class EaseSineIn : public ActionEase {
  public:
    static RefPtr<EaseSineIn> create(ActionInterval* action);
    float ease(float t) const override;
    RefPtr<Action> clone() const override;

  private:
    explicit EaseSineIn(ActionInterval* action) : ActionEase(action) {}
};

/// sin(t π/2).
class EaseSineOut : public ActionEase {
  public:
    static RefPtr<EaseSineOut> create(ActionInterval* action);
    float ease(float t) const override;
    RefPtr<Action> clone() const override;

  private:
    explicit EaseSineOut(ActionInterval* action) : ActionEase(action) {}
};

/// (1 − cos(t π)) / 2.
class EaseSineInOut : public ActionEase {
  public:
    static RefPtr<EaseSineInOut> create(ActionInterval* action);
    float ease(float t) const override;
    RefPtr<Action> clone() const override;

  private:
    explicit EaseSineInOut(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace engine
