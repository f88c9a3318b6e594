#pragma once
// The count-in after a pause: three beats of wall time before the play goes on.

#include <cstdint>
#include <optional>

class CountIn {
  public:
    static constexpr int32_t kBeats = 3;
    /// A beat is never shorter or longer than these, whatever the tempo (ms of wall time).
    static constexpr double kShortestBeatMs = 250.0;
    static constexpr double kLongestBeatMs = 1500.0;

    /// Counts in from wall instant `wallMs` at `bpm` beats a minute heard at `speed`.
    void start(double wallMs, double bpm, double speed);
    void stop() { startMs_.reset(); }
    bool running() const { return startMs_.has_value(); }
    /// 3, 2, 1 at wall instant `wallMs` while counting; empty before, after or when not counting.
    std::optional<int32_t> beatsLeft(double wallMs) const;
    /// Whether the count-in is over at `wallMs`.
    bool over(double wallMs) const;

  private:
    std::optional<double> startMs_;
    double beatMs_ = 500.0;
};
