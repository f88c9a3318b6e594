/*
 * Cuts a theme line into its command value, and a value into fields, without interpreting either.
 */
#include "theme/ThemeLine.h"

namespace themeline {

std::optional<std::string_view> commandValue(std::string_view line, std::string_view keyword) {
    if (!line.starts_with(keyword)) return std::nullopt;
    // "#NAME" and "#NAME," both give an empty value, "#NAME,abc" gives "abc".
    if (line.size() <= keyword.size() + 1) return std::string_view();
    return line.substr(keyword.size() + 1);
}

std::vector<std::string> splitKeepingFields(std::string_view value) {
    std::vector<std::string> tokens;
    size_t start = 0;
    while (true) {
        size_t comma = value.find(',', start);
        std::string_view field = value.substr(start, comma == std::string_view::npos ? comma : comma - start);
        // Only the last field has no comma after it, so only there is an empty one dropped:
        // "a,,b," gives "a", " " and "b".
        if (comma == std::string_view::npos) {
            if (!field.empty()) tokens.emplace_back(field);
            return tokens;
        }
        tokens.emplace_back(field.empty() ? std::string_view(" ") : field);
        start = comma + 1;
    }
}

}  // namespace themeline
