/*
 * Actions are built through static create functions and handed out as RefPtr, since the
 * constructors are not public. Per-run fields such as start_ and from_ belong to startWithTarget,
 * which has to run before update turns the progress t into a new property value. Those fields sit
 * in the action itself, so one object can drive only one target at a time and a second target
 * needs a clone. The absolute move and jump reuse the update of their relative base and differ in
 * how they start.
 */
#pragma once
// Interval actions that change one property of the target: move, jump, scale, rotate, fade, tint
// and the plain delay. "By" actions are relative to the value at the start, "to" actions absolute.

#include <cstdint>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
  public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_;
};

// Inherits update from MoveBy, which knows only delta_ and start_, so startWithTarget has to turn
// end_ into a delta once the start position is known. From (10, 0) to an end of (40, 20) that
// delta is (30, 20).
class MoveTo : public MoveBy {
  public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;
    // Gives null, since an absolute end says nothing about where the move began; a caller must
    // check before using the result.
    RefPtr<Action> reverse() const override { return nullptr; }

  private:
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, {}), end_(position) {}
    Vec2 end_;
};

/// Moves by `delta` while hopping `jumps` times; each hop rises `height` (offset 4 h f (1 − f) at
/// the fraction f of the hop).
class JumpBy : public ActionInterval {
  public:
    static RefPtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  protected:
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}
    Vec2 delta_;
    // With height 40 and 2 jumps, t = 0.125 is a quarter into the first hop, so the rise is 4 * 40
    // * 0.25 * 0.75 = 30; it peaks at 40 at t = 0.25 and is back to 0 at t = 0.5.
    float height_;
    int jumps_;
    Vec2 start_;
};

class JumpTo : public JumpBy {
  public:
    static RefPtr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override { return nullptr; }

  private:
    JumpTo(float duration, const Vec2& position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), end_(position) {}
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
  public:
    static RefPtr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

  protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    // Final scales in a ScaleTo. ScaleBy first passes its factors here, and the inherited update
    // needs them replaced by start times factor before it runs.
    float endX_, endY_;
    float startX_ = 1.f, startY_ = 1.f;
};

/// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
  public:
    static RefPtr<ScaleBy> create(float duration, float scale) { return create(duration, scale, scale); }
    static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    // Kept apart from endX_ and endY_ so that the factors survive a run: clone and reverse need
    // the factor, not the scale reached. A factor of 1.5 on a start scale of 2 ends at 3.
    float byX_, byY_;
};

/// Rotates to an absolute angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
  public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

  private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    float end_;
    float start_ = 0.f;
    // Signed sweep from start_, known only once the action starts: going from 350 to 10 it is 20,
    // not -340.
    float diff_ = 0.f;
};

class RotateBy : public ActionInterval {
  public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float delta_;
    float start_ = 0.f;
};

/// Changes the opacity from its value at the start to `opacity`.
class FadeTo : public ActionInterval {
  public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

  protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    uint8_t to_;
    uint8_t from_ = 255;
};

/// Fades to 255.
class FadeIn : public FadeTo {
  public:
    static RefPtr<FadeIn> create(float duration);
    // Overridden so that a copy stays a FadeIn and keeps its own reverse, which FadeTo does not
    // declare.
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

/// Fades to 0.
class FadeOut : public FadeTo {
  public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
  public:
    static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

  private:
    TintTo(float duration, Color3B to) : ActionInterval(duration), to_(to) {}
    Color3B to_;
    Color3B from_;
};

/// Adds signed amounts to the colour channels (results clamped to 0..255).
class TintBy : public ActionInterval {
  public:
    static RefPtr<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    TintBy(float duration, int16_t dr, int16_t dg, int16_t db)
        : ActionInterval(duration), dr_(dr), dg_(dg), db_(db) {}
    // Signed and wider than a channel, so that an amount can also lower a colour and span -255 to
    // 255. A channel at 200 with an amount of 100 ends at 255; plain 8-bit addition would wrap to
    // 44.
    int16_t dr_, dg_, db_;
    Color3B from_;
};

/// Does nothing for `duration` seconds.
class DelayTime : public ActionInterval {
  public:
    static RefPtr<DelayTime> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
