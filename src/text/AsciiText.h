#pragma once
// Byte-wise ASCII helpers for file texts: they never consult the locale, and bytes from 128 up
// (parts of UTF-8 or Shift_JIS characters) are left alone.

#include <string>
#include <string_view>

/// Space, tab, line feed, vertical tab, form feed or carriage return.
inline bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// `text` without ASCII white space at either end; a view into `text`.
inline std::string_view trimAscii(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size() && isAsciiSpace(text[begin])) ++begin;
    size_t end = text.size();
    while (end > begin && isAsciiSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

/// `text` with "A"-"Z" turned into "a"-"z".
inline std::string toLowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}
