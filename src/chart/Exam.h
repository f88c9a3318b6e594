#pragma once
// One exam condition of a dan course: what is measured, its red and gold marks and whether the
// value must reach a mark or stay below it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

enum class ExamType : uint8_t { Gauge, Great, Good, Bad, Score, Roll, Hits, Combo, Accuracy };

enum class ExamRange : uint8_t {
    AtLeast,   // "m": the value must reach the mark
    LessThan,  // "l": the value must stay below the mark
};

struct Exam {
    int32_t number = 0;  // n of "EXAMn:"
    ExamType type = ExamType::Gauge;
    double red = 0.0;
    double gold = 0.0;
    ExamRange range = ExamRange::AtLeast;
};

/// The exam of a line "EXAMn:TYPE,RED,GOLD,RANGE", n from 1; nothing when the line is no exam
/// line or its type or range is unknown. A missing gold mark is the red one.
std::optional<Exam> parseExamLine(std::string_view line);
/// Puts `exam` into `exams` (kept in number order), replacing one of the same number.
void putExam(std::vector<Exam>& exams, const Exam& exam);
/// "g", "jp", "jg", "jb", "s", "r", "h", "c" or "a".
std::string_view examTypeName(ExamType type);
/// "m" or "l".
std::string_view examRangeName(ExamRange range);
