/*
 * Grades a hit by the size of its error alone; the limits are exclusive, so an error equal to
 * `bad_` gets no grade.
 */
#include "play/HitWindows.h"

#include <cmath>

std::optional<Grade> HitWindows::gradeFor(double errorMs) const {
    const double err = std::abs(errorMs);
    if (err < great_) return Grade::Great;
    if (err < good_) return Grade::Good;
    if (err < bad_) return Grade::Bad;
    return std::nullopt;
}

bool HitWindows::withinGood(double errorMs) const {
    return std::abs(errorMs) < good_;
}
