/*
 * Fills a format in one left-to-right pass, so a placeholder that stands inside an inserted value
 * is copied and not filled again.
 */
#include "text/FormatText.h"

std::string formatText(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(format.size());
    auto next = values.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A "%" that ends the format sees '\0' here and is copied like ordinary text.
        const char following = i + 1 < format.size() ? format[i + 1] : '\0';
        if (c != '%' || (following != 's' && following != 'd' && following != '%')) {
            out += c;
            continue;
        }
        ++i;
        if (following == '%') {
            out += '%';
        } else if (next != values.end()) {
            out += *next++;
        }
    }
    return out;
}
