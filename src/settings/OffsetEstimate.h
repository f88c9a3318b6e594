#pragma once
// The timing offset a player's taps against a steady beat suggest. Taps far from the rest (a
// missed beat, a double tap) are left out, so a few stray taps do not move the result.

#include <cstdint>
#include <vector>

struct OffsetEstimate {
    double offset = 0.0;  ///< ms: the median of (tap − beat) over the taps used; late is positive
    double spread = 0.0;  ///< ms: standard deviation of (tap − beat) over the taps used
    int32_t used = 0;
    int32_t rejected = 0;
};

/// Taps further from the median of `differences` (tap − beat, ms) than three median absolute
/// deviations, and never less than `kMinRejectMs`, are rejected; the rest give the estimate.
/// No difference gives the zero estimate.
OffsetEstimate estimateOffset(const std::vector<double>& differences);

/// Rejection never bites closer than this to the median, so a very steady player keeps taps a
/// few ms off.
inline constexpr double kMinRejectMs = 15.0;

/// Each tap instant (ms) minus its nearest beat, beat k falling at k × `intervalMs` for k ≥ 0
/// (a tap before the first beat pairs with it). `intervalMs` must be above 0.
std::vector<double> beatDifferences(const std::vector<double>& taps, double intervalMs);
