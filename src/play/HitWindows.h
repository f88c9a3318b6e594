#pragma once
// The judgement windows of a play: how far from its time a note may be hit for each grade.

#include <cstdint>
#include <optional>

#include "play/Grade.h"

class HitWindows {
  public:
    /// Windows in ms on either side of a note: great, good and bad.
    constexpr HitWindows(int32_t great, int32_t good, int32_t bad) : great_(great), good_(good), bad_(bad) {}
    /// The windows of automatic play, wide enough that every crossing hit is great.
    static constexpr HitWindows automatic() { return {200, 210, 220}; }

    /// The grade of a hit `errorMs` off its note (early or late); none outside every window.
    std::optional<Grade> gradeFor(double errorMs) const;
    /// Whether a hit `errorMs` off would be good or better.
    bool withinGood(double errorMs) const;
    /// Whether a note `lateMs` behind the clock can still be hit.
    bool canStillHit(double lateMs) const { return lateMs < bad_; }

    int32_t great() const { return great_; }
    int32_t good() const { return good_; }
    int32_t bad() const { return bad_; }

  private:
    int32_t great_;
    int32_t good_;
    int32_t bad_;
};
