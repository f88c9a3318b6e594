/*
 * Pairs taps with beats, then takes the median difference once outliers are dropped, with the
 * limit for outliers drawn from the same differences.
 */
#include "settings/OffsetEstimate.h"

#include <algorithm>
#include <cmath>

namespace {

// Takes a copy because nth_element reorders it; `values` must not be empty. For {1, 2, 3, 10} the
// upper middle is 3, the lower is 2 and the result 2.5.
double median(std::vector<double> values) {
    const size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + mid, values.end());
    const double upper = values[mid];
    if (values.size() % 2) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + mid);
    return (lower + upper) / 2;
}

}  // namespace

OffsetEstimate estimateOffset(const std::vector<double>& differences) {
    OffsetEstimate estimate;
    if (differences.empty()) return estimate;
    const double center = median(differences);
    std::vector<double> deviations;
    deviations.reserve(differences.size());
    for (double d : differences) deviations.push_back(std::abs(d - center));
    const double limit = std::max(3 * median(deviations), kMinRejectMs);

    // The smallest deviation never exceeds the median one, so at least one difference is kept for
    // the median and the divisions below.
    std::vector<double> kept;
    for (double d : differences)
        if (std::abs(d - center) <= limit) kept.push_back(d);
    estimate.used = static_cast<int32_t>(kept.size());
    estimate.rejected = static_cast<int32_t>(differences.size() - kept.size());
    estimate.offset = median(kept);
    double mean = 0;
    for (double d : kept) mean += d;
    mean /= kept.size();
    double squares = 0;
    for (double d : kept) squares += (d - mean) * (d - mean);
    estimate.spread = std::sqrt(squares / kept.size());
    return estimate;
}

std::vector<double> beatDifferences(const std::vector<double>& taps, double intervalMs) {
    std::vector<double> differences;
    differences.reserve(taps.size());
    for (double tap : taps) {
        // With 500 ms beats, a tap at 1240 rounds to beat 2 and gives 240; one at 1260 rounds to
        // beat 3 and gives -240.
        const double beat = std::max(0.0, std::round(tap / intervalMs));
        differences.push_back(tap - beat * intervalMs);
    }
    return differences;
}
