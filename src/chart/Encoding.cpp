#include "chart/Encoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/Platform.h"

namespace {

constexpr uint8_t kNotText = 1;       // 1 to 6, 0x7F, 0xFF
constexpr uint8_t kHighOrEscape = 2;  // 0x1B and 0x80 up

constexpr std::array<uint8_t, 256> kByteClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (int c = 1; c <= 6; ++c) classes[c] |= kNotText;
    classes[0x7F] |= kNotText;
    classes[0xFF] |= kNotText;
    classes[0x1B] |= kHighOrEscape;
    for (int c = 0x80; c <= 0xFF; ++c) classes[c] |= kHighOrEscape;
    return classes;
}();

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Non-zero when a byte of `word` is below `limit` (at most 128).
uint64_t bytesBelow(uint64_t word, uint64_t limit) {
    return (word - kOnes * limit) & ~word & kHighBits;
}

// Non-zero when a byte of `word` is zero.
uint64_t zeroBytes(uint64_t word) {
    return bytesBelow(word, 1);
}

bool inRange(unsigned char b, unsigned char low, unsigned char high) {
    return b >= low && b <= high;
}

// The first index from `i` whose byte is 0x80 or more, else `n`. The scores only change at such
// bytes, and charts are mostly ASCII: eight bytes are looked at in one step.
size_t nextHighByte(const unsigned char* b, size_t i, size_t n) {
    while (i + 8 <= n) {
        uint64_t word;
        std::memcpy(&word, b + i, sizeof word);
        if (word & kHighBits) break;
        i += 8;
    }
    while (i < n && b[i] < 0x80) ++i;
    return i;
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
    for (size_t i = nextHighByte(b, 0, n); i + 1 < n; i = nextHighByte(b, i + 1, n)) {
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
    for (size_t i = nextHighByte(b, 0, n); i + 1 < n; i = nextHighByte(b, i + 1, n)) {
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
    for (size_t i = nextHighByte(b, 0, n); i + 1 < n; i = nextHighByte(b, i + 1, n)) {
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

    // Any zero followed by a byte below 0x80 means UTF-16, whatever else the text holds.
    bool binary = false;
    for (const void* zero = std::memchr(b, 0, n); zero;) {
        const size_t i = static_cast<size_t>(static_cast<const unsigned char*>(zero) - b);
        if (i + 1 < n && b[i + 1] <= 0x7F) return TextEncoding::Utf16;
        binary = true;
        zero = i + 1 < n ? std::memchr(b + i + 1, 0, n - i - 1) : nullptr;
    }
    // No early exit: a chart is read through at memory speed, eight bytes in one step. A zero
    // byte has already made the text binary, so "below 7" may take it in with 1 to 6.
    uint64_t notText = 0, high = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, b + i, sizeof word);
        notText |= bytesBelow(word, 7) | zeroBytes(word ^ (kOnes * 0x7F)) | zeroBytes(~word);
        high |= (word & kHighBits) | zeroBytes(word ^ (kOnes * 0x1B));
    }
    uint8_t seen = binary || notText ? kNotText : 0;
    if (high) seen |= kHighOrEscape;
    for (; i < n; ++i) seen |= kByteClasses[b[i]];
    if (seen & kNotText) return TextEncoding::Unknown;
    const bool highOrEscape = seen & kHighOrEscape;
    if (!highOrEscape) return TextEncoding::Ascii;

    for (const void* escape = std::memchr(b, 0x1B, n); escape;) {
        const size_t i = static_cast<size_t>(static_cast<const unsigned char*>(escape) - b);
        if (i + 2 >= n) break;
        if (isJisEscape(b, i, n)) return TextEncoding::Jis;
        escape = std::memchr(b + i + 1, 0x1B, n - i - 1);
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
