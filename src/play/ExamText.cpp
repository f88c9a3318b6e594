/*
 * Builds the exam texts by choosing a localization key from an enum value or outcome code, and
 * formats the numbers that stand beside them.
 */
#include "play/ExamText.h"

#include <cmath>

#include "app/LocalizedString.h"
#include "text/FormatText.h"
#include "text/TextNumbers.h"

namespace ExamText {

namespace {

// The size limit keeps the cast inside the range of int64_t.
std::string mark(double value) {
    // Marks are mostly whole numbers; "95.5" keeps its decimal.
    if (value == std::floor(value) && std::fabs(value) < 1e9)
        return std::to_string(static_cast<int64_t>(value));
    return formatTrimmedDecimal(value, 2);
}

}  // namespace

std::string name(ExamType type) {
    static const char* const kKeys[] = {"exam_g", "exam_jp", "exam_jg", "exam_jb", "exam_s",
                                        "exam_r", "exam_h",  "exam_c",  "exam_a"};
    // The enum's number is the index, so the keys must stay in the order of ExamType and a new
    // type needs its key here.
    return localizedText(kKeys[static_cast<size_t>(type)]);
}

std::string value(ExamType type, double value) {
    // Rounded down, so a value just short of a mark is not shown as reaching it: 94.97 gives 949 /
    // 10 = 94.9, not 95.
    if (type == ExamType::Accuracy) return formatTrimmedDecimal(std::floor(value * 10.0) / 10.0, 1);
    return std::to_string(static_cast<int64_t>(std::floor(value)));
}

std::string marks(const Exam& exam) {
    const std::string both = mark(exam.red) + " / " + mark(exam.gold);
    return formatText(localizedText(exam.range == ExamRange::LessThan ? "exam_l" : "exam_m"), {both});
}

std::string outcome(ExamOutcome outcome) {
    if (outcome == ExamOutcome::Gold) return localizedText("exam_gold");
    return localizedText(outcome == ExamOutcome::Red ? "exam_red" : "exam_failed");
}

std::string courseOutcome(int32_t outcome) {
    if (outcome == DanOutcome::PassedGold) return localizedText("dan_passed_gold");
    return localizedText(outcome == DanOutcome::Passed ? "dan_passed" : "dan_failed");
}

}  // namespace ExamText
