/*
 * Cuts a course into adjoining measures at its bar line times. The constructor sorts the starts,
 * ends each measure where the next begins, and then marks go-go time through `measureAt`, whose
 * binary search needs `measures_` complete and in order by then.
 */
#include "play/MeasureMap.h"

#include <algorithm>
#include <cmath>

namespace {

double endOf(const NoteBase& note) {
    // The cast below holds only for long notes, so the kind is tested first.
    if (!NoteKind::isLongNote(note.kind)) return note.time;
    return std::max<double>(note.time, static_cast<const NoteYellow&>(note).endTime);
}

}  // namespace

MeasureMap::MeasureMap(const NoteList& notes) {
    std::vector<double> starts;
    double first = INFINITY;
    double last = -INFINITY;
    for (const NotePtr& note : notes) {
        // A NaN time would break the ordering that `std::sort` relies on.
        if (!std::isfinite(note->time)) continue;
        if (note->kind == NoteKind::Barline) starts.push_back(note->time);
        if (NoteKind::isPlayable(note->kind)) {
            first = std::min<double>(first, note->time);
            if (std::isfinite(endOf(*note))) last = std::max(last, endOf(*note));
        }
    }
    std::sort(starts.begin(), starts.end());
    // Two bar lines at one time would otherwise make a measure of no length.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    // Notes before the first bar line (#BARLINEOFF at the start) make a measure of their own.
    if (std::isfinite(first) && (starts.empty() || first < starts.front()))
        starts.insert(starts.begin(), first);
    // Leaving here also keeps the go-go loop from indexing an empty vector.
    if (starts.empty()) return;
    for (size_t i = 0; i < starts.size(); ++i) {
        Measure measure;
        measure.startMs = starts[i];
        if (i + 1 < starts.size()) {
            measure.endMs = starts[i + 1];
        } else {
            // The last bar line's measure is as long as the one before, or reaches the last note.
            const double length = i > 0 ? starts[i] - starts[i - 1] : 0.0;
            // With starts 0 and 2000 and a last note ending at 5000, the last measure ends at
            // max(4000, 5000) = 5000.
            measure.endMs = std::max(starts[i] + length, std::isfinite(last) ? last : starts[i]);
        }
        measures_.push_back(measure);
    }
    for (const NotePtr& note : notes)
        if (note->gogo && std::isfinite(note->time)) {
            Measure& measure = measures_[static_cast<size_t>(measureAt(note->time))];
            measure.gogo = true;
        }
}

int32_t MeasureMap::measureAt(double ms) const {
    // The measure before the first one starting after `ms` holds it: for starts 0, 2000 and 4000,
    // ms 2000 gives 2 - 1 = 1. A time before the first start gives -1, which `clamp` raises to 0.
    const auto after = std::upper_bound(measures_.begin(), measures_.end(), ms,
                                        [](double at, const Measure& m) { return at < m.startMs; });
    return clamp(static_cast<int32_t>(after - measures_.begin()) - 1);
}

int32_t MeasureMap::clamp(int32_t index) const {
    // `std::clamp` must not be called with an upper bound of -1.
    if (measures_.empty()) return 0;
    return std::clamp(index, 0, size() - 1);
}
