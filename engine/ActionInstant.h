/*
 * These actions take no time and do their work in a single update(), which lets them sit between
 * timed steps of a sequence. CallFunc, RemoveSelf and Place have no reverse(), so a sequence
 * containing one of them cannot be reversed.
 */
#pragma once
// Instant actions: call-back, show/hide, remove from the parent, place.

#include <functional>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

/// Calls `function` once.
class CallFunc : public ActionInstant {
  public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    void update(float t) override;
    RefPtr<Action> clone() const override;

  private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    // Clones get a copy of this function, so whatever it captures by reference or pointer must
    // outlive them too.
    std::function<void()> function_;
};

// Its reverse is Hide, even if the target was already visible beforehand.
class Show : public ActionInstant {
  public:
    static RefPtr<Show> create();
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class Hide : public ActionInstant {
  public:
    static RefPtr<Hide> create();
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

// Flips the visibility found at run time; the reverse is simply another toggle.
class ToggleVisibility : public ActionInstant {
  public:
    static RefPtr<ToggleVisibility> create();
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

/// Removes the target from its parent (`cleanup` also stops its actions and callbacks).
class RemoveSelf : public ActionInstant {
  public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    void update(float t) override;
    RefPtr<Action> clone() const override;

  private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

/// Sets the target's position.
class Place : public ActionInstant {
  public:
    static RefPtr<Place> create(const Vec2& position);
    void update(float t) override;
    RefPtr<Action> clone() const override;

  private:
    explicit Place(const Vec2& position) : position_(position) {}
    // Fixed at creation; the target's earlier position is not kept.
    Vec2 position_;
};

}  // namespace engine
