#pragma once
// How a finished play changes the stored best of its course.

#include <array>
#include <cstdint>

#include "library/Song.h"

struct HiScoreChange {
    bool beaten = false;  ///< a new best score (the new-record mark)
    bool save = false;    ///< the hi-score file is to be written
};

/// Hit rate in percent of `counts` (great, good, bad): (great + good) of all, rounded; 99 at
/// most while there is a bad. 0 for no judgements.
int32_t hitRate(const std::array<int32_t, 3>& counts);
/// Compares a play (final `score`, gauge `counts`, `crown`) with `best` and updates it: a higher
/// score replaces score and rate (the rate only when there was a judgement); a higher crown
/// replaces the crown.
HiScoreChange updateHiScore(HiScore& best, int32_t score, const std::array<int32_t, 3>& counts,
                            int32_t crown);
