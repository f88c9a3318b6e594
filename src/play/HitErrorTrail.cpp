/*
 * Keeps recent hits in order of arrival; age lowers a hit's opacity, but it takes a newer hit to
 * push one out.
 */
#include "play/HitErrorTrail.h"

#include <algorithm>

void HitErrorTrail::add(double errorMs) {
    if (hits_.size() == kKept) hits_.pop_front();
    hits_.push_back({errorMs, 0.0});
}

void HitErrorTrail::advance(double dt) {
    for (Hit& hit : hits_) hit.age += dt;
}

double HitErrorTrail::opacityOf(const Hit& hit) {
    // An age of 1.5 s gives 0.5; the clamp keeps older hits at 0.
    return std::clamp(1.0 - hit.age / kFadeSeconds, 0.0, 1.0);
}

double HitErrorTrail::mean() const {
    if (hits_.empty()) return 0.0;
    double sum = 0;
    for (const Hit& hit : hits_) sum += hit.error;
    return sum / hits_.size();
}
