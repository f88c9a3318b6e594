#pragma once
// The play clock in milliseconds. It runs on the wall clock (a monotonic clock, in ms) and, while
// the music is heard, follows the position being heard: a difference is taken out over about a
// second by running a little faster or slower (at most 1 ms more or less than the wall clock a
// frame, never backwards), and the rate at which the heard position moves (a sound card's clock
// drifts from the system's) is measured and kept to, so that no difference builds up. Only the music running
// more than 2 s ahead is caught up with at once. Between two frames the clock is read at any wall instant at
// the rate it runs, so an input is judged at the clock of its own instant.

#include <optional>
#include <utility>

class PlayClock {
  public:
    /// A heard position further ahead than this is jumped to.
    static constexpr double kGapMs = 2000.0;

    /// The clock stands at `clockMs` at wall instant `wallMs` and runs at the nominal rate.
    void reset(double clockMs, double wallMs);
    /// A frame at wall instant `wallMs` that took `elapsedMs` of real time (0 for a frame after a
    /// pause: that time is dropped). `heardMs` is where the music being heard now puts the clock,
    /// empty without music.
    void update(double wallMs, double elapsedMs, std::optional<double> heardMs);
    /// Moves the clock to `clockMs` where its owner decided so; it goes on from there.
    void set(double clockMs) { clock_ = clockMs; }
    /// The clock runs at `rate` times the wall clock (the music's speed), the heard music's drift
    /// measured against that rate. It holds from the last frame on, until changed.
    void setNominalRate(double rate);

    /// The clock at the last frame.
    double now() const { return clock_; }
    /// The clock at wall instant `wallMs`: the last frame's plus the wall time since at `rate()`.
    double at(double wallMs) const { return clock_ + (wallMs - wall_) * rate_; }
    /// Clock milliseconds per wall millisecond until the next frame.
    double rate() const { return rate_; }

  private:
    double clock_ = 0.0;
    double wall_ = 0.0;
    double rate_ = 1.0;
    double nominal_ = 1.0;
    /// The measured share by which the heard music runs faster than the wall clock, from the
    /// heard position and wall instant at `since_` on.
    double drift_ = 0.0;
    std::optional<std::pair<double, double>> since_;
    /// Wall time of the last frame that advanced, for the bound of the next frame's step.
    double stepMs_ = 1000.0 / 60.0;
};
