#include "settings/CalibrationSession.h"

#include <algorithm>
#include <cmath>

int CalibrationSession::beatsBy(double at) {
    if (at < kLeadMs) return 0;
    return std::min(kBeats, static_cast<int>(std::floor((at - kLeadMs) / kIntervalMs)) + 1);
}

bool CalibrationSession::tap(double at) {
    if (at < firstTapTime() || at >= endTime() || tapCount() >= kMaxTaps) return false;
    taps_.push_back(at);
    return true;
}

OffsetEstimate CalibrationSession::estimate() const {
    // Beats measured from the first one, so each tap pairs with its nearest beat.
    std::vector<double> fromFirst;
    fromFirst.reserve(taps_.size());
    for (double at : taps_) fromFirst.push_back(at - kLeadMs);
    return estimateOffset(beatDifferences(fromFirst, kIntervalMs));
}
