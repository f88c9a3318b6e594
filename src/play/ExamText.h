#pragma once
// The texts of dan exams and outcomes, in the player's language, shared by the play screen and
// the result screen.

#include <cstdint>
#include <string>

#include "play/DanExams.h"

namespace ExamText {

/// "Soul gauge", "Greats", …
std::string name(ExamType type);
/// A value as it is shown: the gauge whole, the accuracy with one decimal, counts whole.
std::string value(ExamType type, double value);
/// The red and gold marks with their range: "98 / 100 or more", "under 20 / 10".
std::string marks(const Exam& exam);
/// "Red", "Gold" or "Failed".
std::string outcome(ExamOutcome outcome);
/// "Passed", "Passed gold" or "Failed".
std::string courseOutcome(int32_t outcome);

}  // namespace ExamText
