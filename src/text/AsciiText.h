#pragma once
// Byte-wise ASCII helpers for file texts: they never consult the locale, and bytes from 128 up
// (parts of UTF-8 or Shift_JIS characters) are left alone.

#include <string>

/// Space, tab, line feed, vertical tab, form feed or carriage return.
inline bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// `text` with "A"-"Z" turned into "a"-"z".
inline std::string toLowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}
