/*
 * Turns the wall time since `start` into whole beats of one limited length, counted down from
 * `kBeats`.
 */
#include "play/CountIn.h"

#include <algorithm>
#include <cmath>

void CountIn::start(double wallMs, double bpm, double speed) {
    const double beat = bpm > 0 && speed > 0 ? 60000.0 / bpm / speed : kLongestBeatMs;
    // 120 bpm at speed 0.5 gives 60000 / 120 / 0.5 = 1000 ms; an infinite result becomes the
    // longest beat.
    beatMs_ = std::clamp(std::isfinite(beat) ? beat : kLongestBeatMs, kShortestBeatMs, kLongestBeatMs);
    startMs_ = wallMs;
}

std::optional<int32_t> CountIn::beatsLeft(double wallMs) const {
    if (!startMs_ || over(wallMs)) return std::nullopt;
    const double beats = std::max(0.0, wallMs - *startMs_) / beatMs_;
    return kBeats - static_cast<int32_t>(std::floor(beats));
}

bool CountIn::over(double wallMs) const {
    return startMs_ && wallMs - *startMs_ >= kBeats * beatMs_;
}
