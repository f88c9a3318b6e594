#pragma once
// The progress actions of a wipe: every frame they hand their target a pointer to a float
// progress through `Node::setUserData` (t from 0 to 1 for the fade-in, 1 − t for the fade-out).
// The pointer is valid only during the call.

#include "engine/Action.h"

class FadeInUserData : public engine::ActionInterval {
  public:
    static engine::RefPtr<FadeInUserData> create(float duration);
    void update(float t) override;
    engine::RefPtr<engine::Action> clone() const override;
    engine::RefPtr<engine::Action> reverse() const override;

  protected:
    explicit FadeInUserData(float duration) : ActionInterval(duration) {}
    float progress_ = 0.f;
};

class FadeOutUserData : public engine::ActionInterval {
  public:
    static engine::RefPtr<FadeOutUserData> create(float duration);
    void update(float t) override;
    engine::RefPtr<engine::Action> clone() const override;
    engine::RefPtr<engine::Action> reverse() const override;

  protected:
    explicit FadeOutUserData(float duration) : ActionInterval(duration) {}
    float progress_ = 1.f;
};
