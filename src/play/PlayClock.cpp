#include "play/PlayClock.h"

#include <algorithm>

namespace {

// A difference is taken out with this time constant.
constexpr double kSlewSeconds = 1.0;
// The heard rate is measured over at least this long.
constexpr double kRateWindowMs = 1000.0;
// Largest drift kept to: sound cards are off by well under 0.1 %, a device without a clock of
// its own (SDL's dummy driver) by a few percent.
constexpr double kMaxDrift = 0.05;
// Beyond the 1 ms a frame, the clock never runs at less than half or more than one and a half
// times the wall clock's rate.
constexpr double kMaxRateChange = 0.5;
constexpr double kMaxStepChangeMs = 1.0;

}  // namespace

void PlayClock::reset(double clockMs, double wallMs) {
    clock_ = clockMs;
    wall_ = wallMs;
    rate_ = nominal_;
    drift_ = 0.0;
    since_.reset();
}

void PlayClock::setNominalRate(double rate) {
    if (rate == nominal_ || !(rate > 0)) return;
    nominal_ = rate;
    rate_ = rate;
    // The heard rate measured so far was at the old speed.
    since_.reset();
}

void PlayClock::update(double wallMs, double elapsedMs, std::optional<double> heardMs) {
    if (elapsedMs > 0) {
        clock_ += elapsedMs * rate_;
        stepMs_ = elapsedMs;
    }
    wall_ = wallMs;
    const double behind = heardMs ? *heardMs - clock_ : 0.0;
    if (!heardMs || behind > kGapMs) {
        if (heardMs) clock_ = *heardMs;
        rate_ = nominal_;
        drift_ = 0.0;
        since_.reset();
        return;
    }
    if (!since_) {
        since_.emplace(wallMs, *heardMs);
    } else if (const double span = wallMs - since_->first; span >= kRateWindowMs) {
        // Against the nominal rate: music heard at 0.75 is not 25 % slow.
        drift_ = std::clamp((*heardMs - since_->second) / (span * nominal_) - 1.0, -kMaxDrift, kMaxDrift);
    }
    const double most = std::min(kMaxRateChange, kMaxStepChangeMs / (stepMs_ * nominal_));
    rate_ = nominal_ * (1.0 + std::clamp(drift_ + behind * 0.001 / kSlewSeconds / nominal_, -most, most));
}
