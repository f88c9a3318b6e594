#pragma once
// What the hit errors of one play say about its timing, for the result screen. An error is the
// clock at the hit minus the note's time in ms, negative when early.

#include <array>
#include <cstdint>
#include <vector>

struct HitErrorFigures {
    /// Bins of the histogram: equal widths across −bad … +bad window, the middle one around 0.
    static constexpr int kBins = 15;

    int32_t count = 0;
    /// Hits outside the great window: error ≤ −great (early) or ≥ +great (late).
    int32_t early = 0;
    int32_t late = 0;
    double mean = 0.0;       ///< ms
    double deviation = 0.0;  ///< ms: standard deviation around the mean
    double median = 0.0;     ///< ms
    /// Hits per bin; errors beyond the bad window count in the end bins.
    std::array<int32_t, kBins> histogram{};
};

/// The figures of `errors` (ms) judged with windows `greatMs` and `badMs`; all zero without errors.
HitErrorFigures hitErrorFigures(const std::vector<double>& errors, double greatMs, double badMs);

/// A song's own offset (seconds) moved so that hits with the median error of `figures` would
/// have been on time: late hits move the notes later in the music.
double songOffsetFor(double songOffset, const HitErrorFigures& figures);
