#pragma once
// Byte-wise ASCII helpers for file texts: they never consult the locale, and bytes from 128 up
// (parts of UTF-8 or Shift_JIS characters) are left alone.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

/// Space, tab, line feed, vertical tab, form feed or carriage return.
inline bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// Index of the first line feed in `text` from `at`, else `text.size()`. Text lines are short, so
/// eight bytes are looked at in one step instead of calling a library search per line.
inline size_t findLineFeed(std::string_view text, size_t at) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        word ^= kOnes * '\n';
        // The lowest high bit set marks the first zero byte, that is the first line feed.
        const uint64_t zeros = (word - kOnes) & ~word & kHigh;
        if (zeros) return at + static_cast<size_t>(std::countr_zero(zeros)) / 8;
    }
    while (at < text.size() && text[at] != '\n') ++at;
    return at;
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
