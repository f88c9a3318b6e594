/*
 * Computes the points of judged notes and holds each gain back before it counts. addScore queues a
 * gain and reports it through onGain at once; update ages the queue and passes what is due to
 * addScoreCallback, which raises the total and calls onTotal.
 */
#include "play/Score.h"

void Score::setCourse(int32_t courseScoreInit, int32_t courseScoreDiff) {
    if (courseScoreInit <= 0) return;
    scoreInit = courseScoreInit;
    scoreDiff = courseScoreDiff;
}

int32_t Score::pointsFor(int judge, int32_t combo, bool big, bool gogo) const {
    if (judge != 0 && judge != 1) return 0;
    const int32_t step = combo >= 100 ? 8 : combo >= 50 ? 4 : combo >= 30 ? 2 : combo >= 10 ? 1 : 0;
    int32_t mult = gogo ? 12 : 10;
    if (big) mult *= 2;
    // Dividing before the final multiplication rounds down to a multiple of ten. With 300, 100 and
    // a combo of 30 (step 2), a great gives 10 * 500 / 100 * 10 = 500, and a good 500 / 20 * 10 =
    // 250.
    const int32_t points = mult * (scoreInit + scoreDiff * step) / 100 * 10;
    return judge == 0 ? points : points / 20 * 10;
}

int32_t Score::addScore(int judge, int32_t combo, bool big, bool gogo) {
    const int32_t points = pointsFor(judge, combo, big, gogo);
    if (judge == 0 || judge == 1) addScore(points);
    return points;
}

void Score::addScore(int32_t points) {
    pending_.push_back({points, 0.0});
    if (onGain) onGain(points);
}

void Score::addScoreCallback(int32_t points) {
    const int32_t old = total;
    total += points;
    if (onTotal) onTotal(old, total);
}

void Score::reset() {
    pending_.clear();
    total = 0;
}

void Score::update(double dt) {
    if (pending_.empty()) return;
    // Due gains are moved out first, so an onTotal handler that queues another gain does not alter
    // pending_ while it is being walked.
    std::vector<Gain> landed;
    for (Gain& gain : pending_) gain.age += dt;
    std::erase_if(pending_, [&](const Gain& gain) {
        // A small allowance: 24 frame steps of 1/60 s add up to a hair under 0.4.
        if (gain.age < kLandingDelay - 1e-9) return false;
        landed.push_back(gain);
        return true;
    });
    for (const Gain& gain : landed) addScoreCallback(gain.points);
}
