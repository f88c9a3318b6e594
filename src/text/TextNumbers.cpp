/*
 * Turns text into numbers and back without consulting the locale. The readers first strip white
 * space and one sign, then scan the digits and put the sign back, so text without a number yields
 * 0 rather than an error. The integer readers work in 64 bits and clamp to the int32 range at the
 * end. The formatters write into a stack buffer and then adjust the text.
 */
#include "text/TextNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "text/AsciiText.h"

namespace {

// Skips white space and a sign; returns true for a minus.
bool skipToDigits(std::string_view& text) {
    size_t i = 0;
    while (i < text.size() && isAsciiSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    text.remove_prefix(i);
    return negative;
}

// Stops at the first character that is no digit of `base`. The cap is one above the int32 maximum,
// so a capped value negates to exactly the int32 minimum.
int64_t readDigits(std::string_view text, int base) {
    // Accumulate with saturation so an overlong number stays a large number, as strtol does.
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max() + int64_t{1};
    int64_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            break;
        }
        if (digit >= base) break;
        value = std::min(value * base + digit, kLimit);
    }
    return value;
}

int64_t clampToInt32(int64_t value) {
    return std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max());
}

}  // namespace

float parseDecimal(std::string_view text) {
    const bool negative = skipToDigits(text);
    // `from_chars` takes a minus of its own, so without this test "+-5" would read as -5.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) return 0.0f;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error != std::errc() || !std::isfinite(value)) return 0.0f;
    const float result = static_cast<float>(negative ? -value : value);
    return std::isfinite(result) ? result : 0.0f;
}

int32_t parseInteger(std::string_view text) {
    const bool negative = skipToDigits(text);
    const int64_t value = readDigits(text, 10);
    return static_cast<int32_t>(clampToInt32(negative ? -value : value));
}

int64_t parseAutoBaseInteger(std::string_view text) {
    const bool negative = skipToDigits(text);
    int64_t value;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        value = readDigits(text.substr(2), 16);
    } else if (!text.empty() && text[0] == '0') {
        // A leading zero selects octal, so "010" gives 8 and "08" gives 0, as the 8 ends the scan.
        value = readDigits(text, 8);
    } else {
        value = readDigits(text, 10);
    }
    return clampToInt32(negative ? -value : value);
}

std::string formatTrimmedDecimal(double value, int digits) {
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    if (error != std::errc()) return "0.0";
    std::string text(buffer, end);
    // The point must be there before trimming: without it, 100 written with no decimals would
    // shrink to 1 instead of becoming "100.0".
    if (text.find('.') == std::string::npos) text += ".0";
    while (text.ends_with('0') && text[text.size() - 2] != '.') text.pop_back();
    return text;
}

std::string formatSignedDecimal(double value, int digits) {
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::fixed, digits);
    if (error != std::errc()) return "0.0";
    const std::string text(buffer, end);
    // Judged on the rounded text, not on `value`: -0.04 with one decimal gives "0.0" and gets no
    // sign.
    if (text.find_first_not_of("0.") == std::string::npos) return text;
    return (value < 0 ? "-" : "+") + text;
}
