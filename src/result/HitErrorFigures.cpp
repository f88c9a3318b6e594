/*
 * Reduces the hit errors of a play to counts, mean, spread, median and a histogram, and turns the
 * median into a new song offset.
 */
#include "result/HitErrorFigures.h"

#include <algorithm>
#include <cmath>

HitErrorFigures hitErrorFigures(const std::vector<double>& errors, double greatMs, double badMs) {
    HitErrorFigures figures;
    if (errors.empty()) return figures;
    figures.count = static_cast<int32_t>(errors.size());
    double sum = 0;
    for (double e : errors) {
        sum += e;
        if (e <= -greatMs) ++figures.early;
        if (e >= greatMs) ++figures.late;
        // With a bad window of 150, error 0 gives 7.5 and so bin 7, the middle one; +150 gives 15
        // and is clamped to 14.
        const double place = badMs > 0 ? (e + badMs) * HitErrorFigures::kBins / (2 * badMs) : 0.0;
        const int bin = badMs > 0 ? static_cast<int>(std::floor(place)) : HitErrorFigures::kBins / 2;
        ++figures.histogram[std::clamp(bin, 0, HitErrorFigures::kBins - 1)];
    }
    figures.mean = sum / errors.size();
    double squares = 0;
    for (double e : errors) squares += (e - figures.mean) * (e - figures.mean);
    // Divides by the full count, so a single hit has deviation 0.
    figures.deviation = std::sqrt(squares / errors.size());

    std::vector<double> sorted = errors;
    std::sort(sorted.begin(), sorted.end());
    const size_t mid = sorted.size() / 2;
    figures.median = sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
    return figures;
}

double songOffsetFor(double songOffset, const HitErrorFigures& figures) {
    // Milliseconds to seconds: a median of +20 moves 0.1 to 0.12.
    return songOffset + figures.median / 1000.0;
}
