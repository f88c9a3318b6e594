#pragma once
// The soul gauge's value: every judgement moves it between 0 and 100 by a per-note amount taken
// from the course kind, its level and its number of notes; the clear line is 60, 70 or 80.

#include <array>
#include <cstdint>

class Gauge {
  public:
    /// Clear line of a course kind: 60 easy, 70 normal and hard, 80 any other.
    static int32_t clearLineFor(int32_t courseKind);
    /// Sets the clear line, `greatPoint`, `goodFactor` and `badFactor` for a course of `kind` and
    /// `level` with `notes` don and katsu notes.
    void calcGaugePoint(int32_t kind, int32_t level, int32_t notes);
    /// One judgement: 0 great, 1 good, 2 bad (misses count as bad). Counts it, moves the value
    /// and clamps it to 0 … 100.
    void addPoint(int judge);
    bool isClear() const { return value >= static_cast<float>(clearLine); }
    float getClearRate() const { return value / static_cast<float>(clearLine); }

    float value = 0.f;
    float greatPoint = 0.f;
    float goodFactor = 0.f;
    float badFactor = 0.f;
    int32_t clearLine = 80;
    std::array<int32_t, 3> counts{};  ///< great, good, bad
};
