#include "chart/Encoding.h"

#include <cstddef>

#include "app/Platform.h"

namespace {

bool inRange(unsigned char b, unsigned char low, unsigned char high) {
    return b >= low && b <= high;
}

bool isJisEscape(const unsigned char* b, size_t i, size_t n) {
    const unsigned char x = b[i + 1], y = b[i + 2];
    if (x == 0x24 && (y == 0x40 || y == 0x42)) return true;
    if (x == 0x28 && (y == 0x42 || y == 0x4A || y == 0x49)) return true;
    if (i + 3 < n && x == 0x24 && y == 0x28 && b[i + 3] == 0x44) return true;
    return i + 5 < n && x == 0x26 && y == 0x40 && b[i + 3] == 0x1B && b[i + 4] == 0x24 && b[i + 5] == 0x42;
}

int shiftJisScore(const unsigned char* b, size_t n) {
    int score = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        if ((inRange(b[i], 0x81, 0x9F) || inRange(b[i], 0xE0, 0xFC)) &&
            (inRange(b[i + 1], 0x40, 0x7E) || inRange(b[i + 1], 0x80, 0xFC))) {
            score += 2;
            ++i;
        }
    }
    return score;
}

int eucScore(const unsigned char* b, size_t n) {
    int score = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        if ((inRange(b[i], 0xA1, 0xFE) && inRange(b[i + 1], 0xA1, 0xFE)) ||
            (b[i] == 0x8E && inRange(b[i + 1], 0xA1, 0xDF))) {
            score += 2;
            ++i;
        } else if (i + 2 < n && b[i] == 0x8F && inRange(b[i + 1], 0xA1, 0xFE) &&
                   inRange(b[i + 2], 0xA1, 0xFE)) {
            score += 3;
            i += 2;
        }
    }
    return score;
}

int utf8Score(const unsigned char* b, size_t n) {
    int score = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        if (inRange(b[i], 0xC0, 0xDF) && inRange(b[i + 1], 0x80, 0xBF)) {
            score += 2;
            ++i;
        } else if (i + 2 < n && inRange(b[i], 0xE0, 0xEF) && inRange(b[i + 1], 0x80, 0xBF) &&
                   inRange(b[i + 2], 0x80, 0xBF)) {
            score += 3;
            i += 2;
        }
    }
    return score;
}

}  // namespace

int32_t getEncoding(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();

    bool binary = false;
    bool highOrEscape = false;
    for (size_t i = 0; i < n; ++i) {
        if ((b[i] >= 1 && b[i] <= 6) || b[i] == 0x7F || b[i] == 0xFF) binary = true;
        if (b[i] == 0) {
            if (i + 1 < n && b[i + 1] <= 0x7F) return TextEncoding::Utf16;
            binary = true;
        }
        if (b[i] == 0x1B || b[i] >= 0x80) highOrEscape = true;
    }
    if (binary) return TextEncoding::Unknown;
    if (!highOrEscape) return TextEncoding::Ascii;

    for (size_t i = 0; i + 2 < n; ++i) {
        if (b[i] == 0x1B && isJisEscape(b, i, n)) return TextEncoding::Jis;
    }

    const int sjis = shiftJisScore(b, n);
    const int euc = eucScore(b, n);
    const int utf8 = utf8Score(b, n);
    if (euc > sjis && euc > utf8) return TextEncoding::EucJp;
    if (sjis > euc && sjis > utf8) return TextEncoding::ShiftJis;
    if (utf8 > euc && utf8 > sjis) return TextEncoding::Utf8;
    return TextEncoding::Unknown;
}

std::string textToUtf8(const std::string& value) {
    if (getEncoding(value) == TextEncoding::ShiftJis) return Platform::sjis2utf8(value);
    return value;
}
