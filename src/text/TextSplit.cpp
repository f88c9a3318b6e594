/*
 * Collects the non-empty stretches between commas, taking the end of the text as a last comma, so
 * "a,,b" gives "a" and "b".
 */
#include "text/TextSplit.h"

std::vector<std::string> splitSkippingEmpty(std::string_view value) {
    std::vector<std::string> tokens;
    size_t start = 0;
    while (start <= value.size()) {
        size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) comma = value.size();
        if (comma > start) tokens.emplace_back(value.substr(start, comma - start));
        start = comma + 1;
    }
    return tokens;
}
