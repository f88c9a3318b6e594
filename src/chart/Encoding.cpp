#include "chart/Encoding.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Each score walks the bytes of 0x80 and more in order; a byte that starts a character of its
// encoding adds the character's length and passes the bytes that follow it. The three walks
// are made side by side, at the high bytes the single pass over the text finds.
struct Scores {
    int sjis = 0, euc = 0, utf8 = 0;
    size_t sjisNext = 0, eucNext = 0, utf8Next = 0;  // the first byte each walk looks at again

    // `i + 1 < n`, and b[i] is 0x80 or more.
    void atHighByte(const unsigned char* b, size_t i, size_t n) {
        const unsigned char x = b[i], y = b[i + 1];
        if (i >= sjisNext) {
            sjisNext = i + 1;
            if ((inRange(x, 0x81, 0x9F) || inRange(x, 0xE0, 0xFC)) &&
                (inRange(y, 0x40, 0x7E) || inRange(y, 0x80, 0xFC))) {
                sjis += 2;
                sjisNext = i + 2;
            }
        }
        if (i >= eucNext) {
            eucNext = i + 1;
            if ((inRange(x, 0xA1, 0xFE) && inRange(y, 0xA1, 0xFE)) || (x == 0x8E && inRange(y, 0xA1, 0xDF))) {
                euc += 2;
                eucNext = i + 2;
            } else if (i + 2 < n && x == 0x8F && inRange(y, 0xA1, 0xFE) && inRange(b[i + 2], 0xA1, 0xFE)) {
                euc += 3;
                eucNext = i + 3;
            }
        }
        if (i >= utf8Next) {
            utf8Next = i + 1;
            if (inRange(x, 0xC0, 0xDF) && inRange(y, 0x80, 0xBF)) {
                utf8 += 2;
                utf8Next = i + 2;
            } else if (i + 2 < n && inRange(x, 0xE0, 0xEF) && inRange(y, 0x80, 0xBF) &&
                       inRange(b[i + 2], 0x80, 0xBF)) {
                utf8 += 3;
                utf8Next = i + 3;
            }
        }
    }
};

using Bytes = unsigned char __attribute__((vector_size(16)));
using Mask = signed char __attribute__((vector_size(16)));  // 0 or -1 in each byte

// The bytes of `mask` as two words, the first byte lowest.
void halves(Mask mask, uint64_t (&words)[2]) {
    std::memcpy(words, &mask, sizeof words);
}

}  // namespace

int32_t getEncoding(std::string_view bytes) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();

    // One pass, 64 bytes at a step: bytes that are not text (0 to 6, 0x7F, 0xFF), escapes,
    // and the high bytes, where the scores are kept. Charts are mostly ASCII: most steps find
    // nothing to score.
    Mask notText{}, escape{};
    bool highSeen = false;
    Scores scores;
    constexpr size_t kStep = 4 * sizeof(Bytes);
    for (size_t at = 0; at < n; at += kStep) {
        unsigned char block[kStep];
        const unsigned char* from = b + at;
        if (at + kStep > n) {
            // The tail, filled up with spaces, which decide nothing.
            std::memset(block, ' ', sizeof block);
            std::memcpy(block, from, n - at);
            from = block;
        }
        Bytes v[4];
        std::memcpy(v, from, sizeof v);
        for (const Bytes& part : v) {
            notText |= (part < 7) | ((part | 0x80) == 0xFF);
            escape |= part == 0x1B;
        }
        uint64_t high[2];
        const Bytes any = v[0] | v[1] | v[2] | v[3];
        std::memcpy(high, &any, sizeof high);
        if (!((high[0] | high[1]) & 0x8080808080808080ull)) continue;
        highSeen = true;
        for (size_t part = 0; part < 4; ++part) {
            halves(v[part] >= 0x80, high);
            for (int half = 0; half < 2; ++half) {
                for (uint64_t bits = high[half] & 0x8080808080808080ull; bits; bits &= bits - 1) {
                    const size_t i = at + part * sizeof(Bytes) + static_cast<size_t>(half) * 8 +
                                     static_cast<size_t>(std::countr_zero(bits)) / 8;
                    if (i + 1 < n) scores.atHighByte(b, i, n);
                }
            }
        }
    }
    uint64_t words[2];
    halves(notText, words);
    if (words[0] | words[1]) {
        // Any zero followed by a byte below 0x80 means UTF-16, whatever else the text holds.
        for (const void* zero = std::memchr(b, 0, n); zero;) {
            const size_t i = static_cast<size_t>(static_cast<const unsigned char*>(zero) - b);
            if (i + 1 < n && b[i + 1] <= 0x7F) return TextEncoding::Utf16;
            zero = i + 1 < n ? std::memchr(b + i + 1, 0, n - i - 1) : nullptr;
        }
        return TextEncoding::Unknown;
    }
    halves(escape, words);
    const bool escapeSeen = words[0] | words[1];
    if (!escapeSeen && !highSeen) return TextEncoding::Ascii;
    if (escapeSeen) {
        for (const void* found = std::memchr(b, 0x1B, n); found;) {
            const size_t i = static_cast<size_t>(static_cast<const unsigned char*>(found) - b);
            if (i + 2 >= n) break;
            if (isJisEscape(b, i, n)) return TextEncoding::Jis;
            found = std::memchr(b + i + 1, 0x1B, n - i - 1);
        }
    }

    const int sjis = scores.sjis, euc = scores.euc, utf8 = scores.utf8;
    if (euc > sjis && euc > utf8) return TextEncoding::EucJp;
    if (sjis > euc && sjis > utf8) return TextEncoding::ShiftJis;
    if (utf8 > euc && utf8 > sjis) return TextEncoding::Utf8;
    return TextEncoding::Unknown;
}

std::string textToUtf8(const std::string& value) {
    if (getEncoding(value) == TextEncoding::ShiftJis) return Platform::sjis2utf8(value);
    return value;
}

bool isMultibyteUtf8(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    bool multibyte = false;
    size_t i = 0;
    while (i < n) {
        // Eight ASCII bytes at a step: charts are mostly ASCII.
        if (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, b + i, sizeof word);
            if (!(word & 0x8080808080808080ull)) {
                i += 8;
                continue;
            }
        }
        const unsigned char lead = b[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
        if (inRange(lead, 0xC2, 0xDF)) {
            length = 2;
        } else if (inRange(lead, 0xE0, 0xEF)) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // overlong
            if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (inRange(lead, 0xF0, 0xF4)) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // overlong
            if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
        } else {
            return false;
        }
        if (i + length > n || !inRange(b[i + 1], low, high)) return false;
        for (size_t k = 2; k < length; ++k) {
            if (!inRange(b[i + k], 0x80, 0xBF)) return false;
        }
        multibyte = true;
        i += length;
    }
    return multibyte;
}

int32_t getFileEncoding(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return TextEncoding::Utf8;
    // A zero byte is no text of ours: UTF-16 is left to the guess, which knows it.
    if (bytes.find('\0') == std::string_view::npos && isMultibyteUtf8(bytes)) return TextEncoding::Utf8;
    return getEncoding(bytes);
}

std::string textToUtf8(std::string_view value, int32_t fileEncoding) {
    const bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return (c & 0x80) == 0; });
    if (fileEncoding == TextEncoding::ShiftJis && !ascii) return Platform::sjis2utf8(std::string(value));
    return std::string(value);
}
