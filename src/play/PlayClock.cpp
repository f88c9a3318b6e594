#include "play/PlayClock.h"

#include <algorithm>

namespace {

// A difference is taken out with this time constant (seconds); the drift is learnt over twice
// that, which settles without overshooting.
constexpr double kSlewSeconds = 1.0;
constexpr double kLearnSeconds = 2.0 * kSlewSeconds;
// Largest drift learnt: sound cards are off by well under 0.1 %, a device without a clock of its
// own (SDL's dummy driver) by a few percent.
constexpr double kMaxDrift = 0.05;
// Beyond the 1 ms a frame, the clock never runs at less than half or more than one and a half
// times the wall clock's rate.
constexpr double kMaxRateChange = 0.5;
constexpr double kMaxStepChangeMs = 1.0;

}  // namespace

void PlayClock::reset(double clockMs, double wallMs) {
    clock_ = clockMs;
    wall_ = wallMs;
    rate_ = 1.0;
    drift_ = 0.0;
}

void PlayClock::update(double wallMs, double elapsedMs, std::optional<double> heardMs) {
    const bool advance = elapsedMs > 0;
    if (advance) {
        clock_ += elapsedMs * rate_;
        stepMs_ = elapsedMs;
    }
    wall_ = wallMs;
    if (!heardMs) {
        rate_ = 1.0;
        drift_ = 0.0;
        return;
    }
    const double behind = *heardMs - clock_;
    if (behind > kGapMs) {
        clock_ = *heardMs;
        rate_ = 1.0;
        drift_ = 0.0;
        return;
    }
    const double behindSeconds = behind * 0.001;
    if (advance) {
        drift_ += behindSeconds * (stepMs_ * 0.001) / (kLearnSeconds * kLearnSeconds);
        drift_ = std::clamp(drift_, -kMaxDrift, kMaxDrift);
    }
    const double most = std::min(kMaxRateChange, kMaxStepChangeMs / stepMs_);
    rate_ = 1.0 + std::clamp(drift_ + behindSeconds / kSlewSeconds, -most, most);
}
