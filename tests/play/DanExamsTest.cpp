// Exam values and marks of dan courses, at the thresholds of each type and range.

#include <gtest/gtest.h>

#include <vector>

#include "play/DanExams.h"

namespace {

// `red` is the mark to pass and `gold` the stricter one, so `gold` is the larger number for
// `AtLeast` and the smaller for `LessThan`. Fields not set here keep the defaults of `Exam`.
Exam exam(ExamType type, double red, double gold, ExamRange range) {
    Exam e;
    e.type = type;
    e.red = red;
    e.gold = gold;
    e.range = range;
    return e;
}

TEST(DanExams, EachTypeMeasuresItsValue) {
    // The counts all differ, so a type that reads the wrong one gives a wrong value. `Hits` leaves
    // out the bads (19 + 2 + 40 = 61), while `Accuracy` divides by all 24 judgements, bads
    // included, for about 83.3.
    DanCounts counts;
    counts.great = 19;
    counts.good = 2;
    counts.bad = 3;
    counts.rolls = 40;
    counts.score = 123450;
    counts.maxCombo = 17;
    counts.gauge = 87.5f;
    const std::pair<ExamType, double> cases[] = {
        {ExamType::Gauge, 87.5},
        {ExamType::Great, 19},
        {ExamType::Good, 2},
        {ExamType::Bad, 3},
        {ExamType::Score, 123450},
        {ExamType::Roll, 40},
        {ExamType::Hits, 19 + 2 + 40},
        {ExamType::Combo, 17},
        {ExamType::Accuracy, (19 + 1.0) / 24 * 100},  // a good counts half
    };
    for (const auto& [type, value] : cases)
        EXPECT_DOUBLE_EQ(examValue(type, counts), value) << examTypeName(type);
    // With no judgements the division would be 0 / 0; a NaN would fail this comparison, as it
    // equals nothing.
    EXPECT_EQ(examValue(ExamType::Accuracy, DanCounts{}), 0.0) << "nothing judged yet";
}

TEST(DanExams, MarksAreMetAtTheirThresholds) {
    struct Case {
        Exam exam;
        double value;
        ExamOutcome outcome;
        // Set when the exam can no longer be passed, which is more than failing at the moment: 99
        // of 100 greats is `Failed` but not broken, since another great may come.
        bool broken;
    };
    const Exam atLeast = exam(ExamType::Great, 100, 120, ExamRange::AtLeast);
    const Exam lessThan = exam(ExamType::Bad, 10, 3, ExamRange::LessThan);
    const Exam gaugeBelow = exam(ExamType::Gauge, 50, 40, ExamRange::LessThan);
    const Exam accuracy = exam(ExamType::Accuracy, 95, 98, ExamRange::AtLeast);
    // The accuracies are computed by `examValue` instead of written as numbers, so a quotient
    // rounded to just under 95 (19 of 20) or 98 (49 of 50) would show up as a missed mark. 18 of
    // 19 is about 94.7 and fails.
    const Case cases[] = {
        {atLeast, 99, ExamOutcome::Failed, false},
        {atLeast, 100, ExamOutcome::Red, false},  // "m": reaching the mark is enough
        {atLeast, 119, ExamOutcome::Red, false},
        {atLeast, 120, ExamOutcome::Gold, false},
        {lessThan, 2, ExamOutcome::Gold, false},
        {lessThan, 3, ExamOutcome::Red, false},  // "l": the mark itself is not below it
        {lessThan, 9, ExamOutcome::Red, false},
        {lessThan, 10, ExamOutcome::Failed, true},     // a count only grows: failed for good
        {gaugeBelow, 60, ExamOutcome::Failed, false},  // the gauge can fall again
        {gaugeBelow, 45, ExamOutcome::Red, false},
        {gaugeBelow, 39.5, ExamOutcome::Gold, false},
        {accuracy, examValue(ExamType::Accuracy, DanCounts{19, 0, 1}), ExamOutcome::Red,
         false},  // exactly 95
        {accuracy, examValue(ExamType::Accuracy, DanCounts{18, 0, 1}), ExamOutcome::Failed, false},
        {accuracy, examValue(ExamType::Accuracy, DanCounts{49, 0, 1}), ExamOutcome::Gold, false},  // 98
    };
    for (const Case& c : cases) {
        EXPECT_EQ(judgeExam(c.exam, c.value), c.outcome)
            << examTypeName(c.exam.type) << " " << examRangeName(c.exam.range) << " at " << c.value;
        EXPECT_EQ(examBroken(c.exam, c.value), c.broken) << examTypeName(c.exam.type) << " at " << c.value;
    }
}

TEST(DanExams, TheCourseOutcomeIsItsWorstExam) {
    using O = ExamOutcome;
    const std::vector<O> gold = {O::Gold, O::Gold}, red = {O::Gold, O::Red}, failed = {O::Red, O::Failed};
    // The exams outweigh the flag: two golds pass with false, and a failed exam fails the course
    // with true.
    EXPECT_EQ(danOutcome(gold, false), DanOutcome::PassedGold);
    EXPECT_EQ(danOutcome(red, true), DanOutcome::Passed);
    EXPECT_EQ(danOutcome(failed, true), DanOutcome::Failed);
    // Without exams the flag alone decides, and the best it can give is a plain pass, so an empty
    // list must not be taken as all gold.
    EXPECT_EQ(danOutcome({}, true), DanOutcome::Passed);
    EXPECT_EQ(danOutcome({}, false), DanOutcome::Failed);
    EXPECT_EQ(danOutcomeName(DanOutcome::PassedGold), "passed gold");
    EXPECT_EQ(danOutcomeName(DanOutcome::Passed), "passed");
    EXPECT_EQ(danOutcomeName(DanOutcome::Failed), "failed");
}

}  // namespace
