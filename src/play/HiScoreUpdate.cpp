/*
 * Rates a finished play and merges it into the stored best, score and crown apart from each other.
 */
#include "play/HiScoreUpdate.h"

int32_t hitRate(const std::array<int32_t, 3>& counts) {
    const int32_t all = counts[0] + counts[1] + counts[2];
    if (all <= 0) return 0;
    int32_t rate = static_cast<int32_t>(
        static_cast<float>(counts[0] + counts[1]) * 100.0f / static_cast<float>(all) + 0.5f);
    // 199 greats and 1 bad make 99.5, which rounds to 100, so the cap gives 99.
    if (rate == 100 && counts[2] > 0) rate = 99;
    return rate;
}

HiScoreChange updateHiScore(HiScore& best, int32_t score, const std::array<int32_t, 3>& counts,
                            int32_t crown) {
    HiScoreChange change;
    if (score > best.score) {
        best.score = score;
        // Without judgements the old rate stays beside the new score.
        if (counts[0] + counts[1] + counts[2] > 0) best.rate = hitRate(counts);
        change.beaten = true;
    }
    const bool betterCrown = crown > best.crown;
    if (betterCrown) best.crown = crown;
    change.save = betterCrown || change.beaten;
    return change;
}
