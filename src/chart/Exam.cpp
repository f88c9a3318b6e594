/*
 * Turns the text of an exam line into an `Exam` and keeps a list of exams in number order. Parsing
 * cuts fields off the front of the line, so they must be taken in the order type, red, gold,
 * range. One name table serves both reading a type and naming it.
 */
#include "chart/Exam.h"

#include <algorithm>
#include <array>

#include "text/AsciiText.h"
#include "text/TextNumbers.h"

namespace {

// Indexed by the value of `ExamType`, so the order must follow the enumerators: "jb" at index 3 is
// `Bad`.
constexpr std::array<std::string_view, 9> kTypeNames = {"g", "jp", "jg", "jb", "s", "r", "h", "c", "a"};

// The next comma-separated field of `rest`, taken off its front.
std::string_view nextField(std::string_view& rest) {
    const size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    // Once the last field is taken, later calls give empty fields: "g,98" leaves gold and range
    // empty, which become 98 and `AtLeast`.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    return trimAscii(field);
}

}  // namespace

std::optional<Exam> parseExamLine(std::string_view line) {
    constexpr std::string_view kKey = "EXAM";
    if (!line.starts_with(kKey)) return std::nullopt;
    const size_t colon = line.find(':');
    // In "EXAM:" the colon stands right after the key, at index 4, so there is no number.
    if (colon == std::string_view::npos || colon == kKey.size()) return std::nullopt;
    const std::string_view number = line.substr(kKey.size(), colon - kKey.size());
    for (char c : number) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    Exam exam;
    exam.number = parseInteger(number);
    if (exam.number < 1) return std::nullopt;

    std::string_view rest = line.substr(colon + 1);
    const std::string typeName = toLowerAscii(std::string(nextField(rest)));
    size_t type = 0;
    while (type < kTypeNames.size() && kTypeNames[type] != typeName) ++type;
    if (type == kTypeNames.size()) return std::nullopt;
    exam.type = static_cast<ExamType>(type);
    const std::string_view red = nextField(rest);
    const std::string_view gold = nextField(rest);
    exam.red = parseDecimal(red);
    exam.gold = gold.empty() ? exam.red : parseDecimal(gold);
    const std::string range = toLowerAscii(std::string(nextField(rest)));
    if (range == "m" || range.empty()) {
        exam.range = ExamRange::AtLeast;
    } else if (range == "l") {
        exam.range = ExamRange::LessThan;
    } else {
        return std::nullopt;
    }
    return exam;
}

std::string_view examTypeName(ExamType type) {
    return kTypeNames[static_cast<size_t>(type)];
}

std::string_view examRangeName(ExamRange range) {
    return range == ExamRange::LessThan ? "l" : "m";
}

void putExam(std::vector<Exam>& exams, const Exam& exam) {
    // Finds the first entry not numbered below the new one: with 1 and 3 held, 2 goes in before 3.
    const auto at = std::lower_bound(exams.begin(), exams.end(), exam.number,
                                     [](const Exam& e, int32_t number) { return e.number < number; });
    if (at != exams.end() && at->number == exam.number)
        *at = exam;
    else
        exams.insert(at, exam);
}
