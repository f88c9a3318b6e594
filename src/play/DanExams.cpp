/*
 * Reduces counts to one number per exam, compares that number with the exam's marks, and folds the
 * outcomes into one result for the course. The functions keep no state, so they can be asked again
 * at any moment of a play.
 */
#include "play/DanExams.h"

#include <algorithm>

double examValue(ExamType type, const DanCounts& counts) {
    switch (type) {
        case ExamType::Gauge:
            return counts.gauge;
        case ExamType::Great:
            return counts.great;
        case ExamType::Good:
            return counts.good;
        case ExamType::Bad:
            return counts.bad;
        case ExamType::Score:
            return counts.score;
        case ExamType::Roll:
            return counts.rolls;
        case ExamType::Hits:
            // The first term is made a double so that the whole sum is done in doubles and cannot
            // overflow an int32.
            return static_cast<double>(counts.great) + counts.good + counts.rolls;
        case ExamType::Combo:
            return counts.maxCombo;
        case ExamType::Accuracy: {
            const double judged = static_cast<double>(counts.great) + counts.good + counts.bad;
            if (judged <= 0) return 0.0;
            // Halves kept whole until the division, so 19 greats of 20 are exactly 95.
            return (2.0 * counts.great + counts.good) * 50.0 / judged;
        }
    }
    return 0.0;
}

ExamOutcome judgeExam(const Exam& exam, double value) {
    auto meets = [&](double mark) {
        return exam.range == ExamRange::LessThan ? value < mark : value >= mark;
    };
    // Gold is tried first, since a value that meets gold normally meets red too. For a "less than"
    // exam with red 10 and gold 5, 4 is gold, 5 is red and 10 has failed.
    if (meets(exam.gold)) return ExamOutcome::Gold;
    if (meets(exam.red)) return ExamOutcome::Red;
    return ExamOutcome::Failed;
}

bool examBroken(const Exam& exam, double value) {
    if (exam.range != ExamRange::LessThan) return false;
    if (exam.type == ExamType::Gauge || exam.type == ExamType::Accuracy) return false;
    return value >= exam.red;
}

int32_t danOutcome(std::span<const ExamOutcome> outcomes, bool gaugeCleared) {
    // Must come before the search below, which has no element to return for an empty list.
    if (outcomes.empty()) return gaugeCleared ? DanOutcome::Passed : DanOutcome::Failed;
    // `ExamOutcome` is ordered from failed to gold, so the smallest is the worst: gold, red, gold
    // gives passed. Once there are exams, `gaugeCleared` plays no part.
    const ExamOutcome worst = *std::min_element(outcomes.begin(), outcomes.end());
    if (worst == ExamOutcome::Gold) return DanOutcome::PassedGold;
    return worst == ExamOutcome::Red ? DanOutcome::Passed : DanOutcome::Failed;
}

std::string_view examOutcomeName(ExamOutcome outcome) {
    if (outcome == ExamOutcome::Gold) return "gold";
    return outcome == ExamOutcome::Red ? "red" : "failed";
}

std::string_view danOutcomeName(int32_t outcome) {
    switch (outcome) {
        case DanOutcome::Failed:
            return "failed";
        case DanOutcome::Passed:
            return "passed";
        case DanOutcome::PassedGold:
            return "passed gold";
        default:
            return "";
    }
}
