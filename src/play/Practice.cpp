#include "play/Practice.h"

#include <algorithm>
#include <cmath>
#include <utility>

double Practice::stepSpeed(double speed) {
    if (!std::isfinite(speed)) return 1.0;
    const double steps = std::round(std::clamp(speed, kMinSpeed, kMaxSpeed) / kSpeedStep);
    // Whole steps in hundredths, so that 0.75 is 0.75 and not 0.7500000000000001.
    return std::round(steps * kSpeedStep * 100.0) / 100.0;
}

void Practice::start(const PracticeOptions& options, const MeasureMap& measures) {
    active_ = true;
    speed_ = stepSpeed(options.speed);
    from_ = measures.clamp(options.fromMeasure);
    markedStart_.reset();
    loop_.reset();
    passes_ = 0;
    if (options.loop) {
        markedStart_ = measures.clamp(options.loop->first);
        markEnd(measures.clamp(options.loop->last));
    }
}

void Practice::markEnd(int32_t measure) {
    int32_t first = markedStart_.value_or(from_);
    int32_t last = measure;
    if (last < first) std::swap(first, last);
    loop_ = MeasureLoop{first, last};
    markedStart_.reset();
    passes_ = 0;
}

void Practice::clearLoop() {
    if (loop_) from_ = loop_->first;
    loop_.reset();
    markedStart_.reset();
    passes_ = 0;
}

bool Practice::passDone(double clockMs, const MeasureMap& measures) const {
    return loop_ && !measures.empty() && clockMs >= measures[measures.clamp(loop_->last)].endMs;
}
