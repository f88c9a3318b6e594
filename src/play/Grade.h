#pragma once
// How well a note was hit, with the codes the gauge, the score and the judgement pictures use.

#include <cstdint>

enum class Grade : int32_t { Bad = 1, Good = 2, Great = 3 };

/// The gauge's code, which also orders the judgement pictures: 0 great, 1 good, 2 bad (a miss
/// counts as bad).
constexpr int gaugeCode(Grade grade) {
    return 3 - static_cast<int>(grade);
}
/// The gauge's code of a note that passed unhit.
constexpr int kMissGaugeCode = gaugeCode(Grade::Bad);
/// The score's code: 0 great, 1 good; a bad scores nothing (any other code gives no points).
constexpr int scoreCode(Grade grade) {
    return gaugeCode(grade);
}
