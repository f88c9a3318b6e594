/*
 * Works out a play's hit rate and merges the play into the stored best, judging score and crown
 * independently.
 */
#include "play/HiScoreUpdate.h"

#include "play/Grade.h"

int32_t hitRate(const std::array<int32_t, 3>& counts) {
    const int32_t great = counts[gaugeCode(Grade::Great)];
    const int32_t good = counts[gaugeCode(Grade::Good)];
    const int32_t bad = counts[gaugeCode(Grade::Bad)];
    const int32_t all = great + good + bad;
    if (all <= 0) return 0;
    int32_t rate =
        static_cast<int32_t>(static_cast<float>(great + good) * 100.0f / static_cast<float>(all) + 0.5f);
    // Rounding can reach 100 despite a bad: 199 of 200 gives 99.5 + 0.5 = 100, returned as 99.
    if (rate == 100 && bad > 0) rate = 99;
    return rate;
}

HiScoreChange updateHiScore(HiScore& best, int32_t score, const std::array<int32_t, 3>& counts,
                            int32_t crown) {
    HiScoreChange change;
    // An equal score is no new record and leaves the stored rate alone.
    if (score > best.score) {
        best.score = score;
        if (counts[0] + counts[1] + counts[2] > 0) best.rate = hitRate(counts);
        change.beaten = true;
    }
    const bool betterCrown = crown > best.crown;
    if (betterCrown) best.crown = crown;
    // A better crown alone asks for a save but leaves beaten false.
    change.save = betterCrown || change.beaten;
    return change;
}
