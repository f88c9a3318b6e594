#pragma once
// The beats of one calibration run and the taps made against them. The run has its own time line
// in ms (the click track's position for the sound run, time since the start for the picture run):
// after a lead-in of 500 ms come 36 beats 500 ms apart, four to take in and 32 to tap on. Taps from
// half a beat before the first tapped beat to half a beat after the last count; each is paired
// with its nearest beat.

#include <cstdint>
#include <vector>

#include "settings/OffsetEstimate.h"

enum class CalibrationMode { Sound, Picture };

class CalibrationSession {
  public:
    static constexpr double kLeadMs = 500.0;
    static constexpr double kIntervalMs = 500.0;
    static constexpr int kListenBeats = 4;
    static constexpr int kTapBeats = 32;
    static constexpr int kBeats = kListenBeats + kTapBeats;
    /// Taps beyond this many (a drum roll on the key) are not kept.
    static constexpr int kMaxTaps = 3 * kTapBeats;

    /// When beat `k` (0 … 35) falls.
    static constexpr double beatTime(int k) { return kLeadMs + k * kIntervalMs; }
    /// Taps count from here …
    static constexpr double firstTapTime() { return beatTime(kListenBeats) - kIntervalMs / 2; }
    /// … until here, where the run is over.
    static constexpr double endTime() { return beatTime(kBeats - 1) + kIntervalMs / 2; }
    /// Beats that have fallen by `at`.
    static int beatsBy(double at);

    /// A tap at `at`; false when it does not count (outside the tapping time or too many).
    bool tap(double at);
    int32_t tapCount() const { return static_cast<int32_t>(taps_.size()); }
    bool finished(double at) const { return at >= endTime(); }
    /// The offset the taps suggest (late taps give a positive offset).
    OffsetEstimate estimate() const;

  private:
    std::vector<double> taps_;
};
