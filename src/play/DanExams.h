#pragma once
// How a dan course's exams are judged: the value each exam type measures from the counts of a
// song or of the whole course, the red and gold marks, and the outcome of the whole course.

#include <cstdint>
#include <span>
#include <string_view>

#include "chart/Exam.h"

/// What a song or the whole course gave.
struct DanCounts {
    int32_t great = 0;
    int32_t good = 0;
    int32_t bad = 0;    // misses included
    int32_t rolls = 0;  // hits on rolls, balloons and potatoes
    int32_t score = 0;
    int32_t maxCombo = 0;
    float gauge = 0.f;  // soul gauge in percent, as it stands at the end
};

enum class ExamOutcome : uint8_t { Failed, Red, Gold };

/// One exam as it stands: `song` is the index of the song it belongs to, -1 for the course.
struct ExamState {
    Exam exam;
    int32_t song = -1;
    double value = 0.0;
    ExamOutcome outcome = ExamOutcome::Failed;
    bool broken = false;  // an "l" exam that can no longer be met
};

/// The outcome of a dan course, as the hi-score file keeps it in the course's crown.
struct DanOutcome {
    enum : int32_t { None = 0, Failed = 1, Passed = 2, PassedGold = 3 };
};

/// The value `type` measures: the gauge, a count, the score, the hits (greats, goods and roll
/// hits), the maximum combo, or the accuracy (great + ½ good) ÷ judged notes × 100 (0 before
/// the first judgement).
double examValue(ExamType type, const DanCounts& counts);
/// Gold or red when the value meets that mark (reaches it for "m", stays below it for "l").
ExamOutcome judgeExam(const Exam& exam, double value);
/// True when an "l" exam can no longer be met: its value reached the red mark and, being a
/// count, can only grow (the gauge and the accuracy can fall again and are judged at the end).
bool examBroken(const Exam& exam, double value);
/// Passed gold when every exam is gold, passed when every exam is at least red, else failed.
/// A course without exams passes when the soul gauge cleared.
int32_t danOutcome(std::span<const ExamOutcome> outcomes, bool gaugeCleared);
/// "failed", "red" or "gold".
std::string_view examOutcomeName(ExamOutcome outcome);
/// "failed", "passed" or "passed gold"; "" for none.
std::string_view danOutcomeName(int32_t outcome);
