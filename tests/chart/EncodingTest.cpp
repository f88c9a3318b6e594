// Encoding guesses and the conversion of Shift_JIS texts.

#include <random>
#include <string>

#include "ChartFixture.h"
#include "chart/Encoding.h"

namespace {

// Checks how bytes are taken for a text encoding and which of them are then converted to UTF-8.
// Fixed tables cover the known cases of getEncoding, isMultibyteUtf8 and getFileEncoding, with the
// expected answer beside the bytes. Two further tests move bytes that decide over all places of a
// text, one with a single byte in ASCII text and one with random texts. The random test has no
// table: it compares getEncoding with guessByteByByte, so a change to the rules of one has to be
// made in the other.
struct EncodingCase {
    const char* name;
    std::string bytes;
    int32_t code;
};

TEST(EncodingTest, Guesses) {
    using namespace std::string_literals;
    // A text gets an encoding when its score is strictly the highest. E3 81 82 scores 3 as UTF-8
    // and 2 as Shift_JIS, so UTF-8 wins; C3 A9 scores 2 both as EUC-JP and as UTF-8, so the answer
    // is Unknown. Rows with zeros carry the s suffix, since a plain literal would end at its first
    // zero.
    const EncodingCase cases[] = {
        {"ASCII letters", "abc", TextEncoding::Ascii},
        {"empty", "", TextEncoding::Ascii},
        {"one Shift_JIS character", "\x82\xA0", TextEncoding::ShiftJis},
        {"one UTF-8 character", "\xE3\x81\x82", TextEncoding::Utf8},
        {"JIS escapes", "\x1B\x24\x42\x1B\x28\x42", TextEncoding::Jis},
        {"JIS X 0212 escape", "\x1B\x24\x28\x44", TextEncoding::Jis},
        {"unknown escape", "\x1B\x24\x41", TextEncoding::Unknown},
        {"EUC-JP pair", "\xA4\xA2", TextEncoding::EucJp},
        {"tie of EUC-JP and Shift_JIS", "\x8E\xB1\x8E\xB2", TextEncoding::Unknown},
        {"EUC-JP three bytes", "\x8F\xA1\xA1", TextEncoding::EucJp},
        {"tie of EUC-JP and UTF-8", "caf\xC3\xA9", TextEncoding::Unknown},
        {"UTF-16 little-endian", "a\0b\0"s, TextEncoding::Utf16},
        {"zero at the end", "ab\0"s, TextEncoding::Unknown},
        {"zero before a high byte", "a\0\x82"s, TextEncoding::Unknown},
        {"control byte", "ab\x03", TextEncoding::Unknown},
        {"DEL", "ab\x7F", TextEncoding::Unknown},
        {"0xFF", "\x82\xA0\xFF", TextEncoding::Unknown},
        {"Shift_JIS sentence", "\x82\xB3\x82\xAD\x82\xE7\x82\xCC\x89\xD4", TextEncoding::ShiftJis},
        {"UTF-8 sentence", "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89\xE3\x81\xAE\xE8\x8A\xB1",
         TextEncoding::Utf8},
    };
    for (const EncodingCase& c : cases) EXPECT_EQ(getEncoding(c.bytes), c.code) << c.name;
}

TEST(EncodingTest, OnlyShiftJisIsConverted) {
    // This test does not use the ChartTest fixture, whose SetUp installs the text platform, so it
    // does so itself before converting.
    test::installTextPlatform();
    EXPECT_EQ(textToUtf8("\x82\xB3\x82\xAD\x82\xE7"), "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89");
    // EUC-JP is recognised but handed back byte for byte; a caller can still receive bytes that
    // are not UTF-8.
    EXPECT_EQ(textToUtf8("\xA4\xA2\xA4\xA4"), "\xA4\xA2\xA4\xA4");
    EXPECT_EQ(textToUtf8("\xE3\x81\x82"), "\xE3\x81\x82");
    EXPECT_EQ(textToUtf8("plain"), "plain");
}

}  // namespace

// The rows sit on both sides of the limits: 06 decides and 07 does not, 7F decides and 7E does
// not, 1B decides and 1A does not. A lone 1B gives Unknown because it starts no known escape and
// leaves the three scores at zero.
TEST(EncodingTest, AByteThatDecidesCountsAtEveryPlace) {
    // One byte in ASCII text, at every place of the eight-byte steps and of the tail.
    struct Case {
        std::string bytes;
        int32_t expected;
    } cases[] = {
        {"\x01", TextEncoding::Unknown},      {"\x06", TextEncoding::Unknown},
        {"\x7F", TextEncoding::Unknown},      {"\xFF", TextEncoding::Unknown},
        {"\x1B", TextEncoding::Unknown},      {"\x07", TextEncoding::Ascii},
        {"\x7E", TextEncoding::Ascii},        {"\x1A", TextEncoding::Ascii},
        {"\x83\x65", TextEncoding::ShiftJis},
    };
    for (const Case& c : cases) {
        // Nineteen bytes are two steps of eight and a tail of three. The two-byte row stops at
        // place 17, so replace never makes the text longer.
        for (size_t at = 0; at + c.bytes.size() <= 19; ++at) {
            std::string text(19, 'a');
            text.replace(at, c.bytes.size(), c.bytes);
            EXPECT_EQ(getEncoding(text), c.expected) << at << " " << static_cast<int>(c.bytes[0] & 0xFF);
        }
    }
}

namespace {

bool within(unsigned char b, int low, int high) {
    return b >= low && b <= high;
}

// The guess one byte at a time, as a model for the sixteen-byte steps.
int32_t guessByteByByte(std::string_view text) {
    // Bytes are compared as unsigned: where char is signed, values from 0x80 up would be negative
    // and miss every range below.
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    // This must come before the test for control bytes, which would answer Unknown for any zero.
    // Writing i + 1 < n instead of i < n - 1 keeps an empty text from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < n; ++i) {
        if (b[i] == 0 && b[i + 1] <= 0x7F) return TextEncoding::Utf16;
    }
    bool decides = false;
    for (size_t i = 0; i < n; ++i) {
        if (b[i] <= 6 || b[i] == 0x7F || b[i] == 0xFF) return TextEncoding::Unknown;
        decides = decides || b[i] >= 0x80 || b[i] == 0x1B;
    }
    // Plain ASCII has to leave here; further down its three scores of zero would be a tie and give
    // Unknown.
    if (!decides) return TextEncoding::Ascii;
    // Reads past the end give 0, which no escape contains, so an escape cut off by the end of the
    // text does not match.
    const auto at = [&](size_t i) { return i < n ? b[i] : 0; };
    for (size_t i = 0; i + 2 < n; ++i) {
        if (b[i] != 0x1B) continue;
        const unsigned char x = b[i + 1], y = b[i + 2];
        if ((x == 0x24 && (y == 0x40 || y == 0x42)) || (x == 0x28 && (y == 0x42 || y == 0x4A || y == 0x49)) ||
            (x == 0x24 && y == 0x28 && at(i + 3) == 0x44) ||
            (x == 0x26 && y == 0x40 && at(i + 3) == 0x1B && at(i + 4) == 0x24 && at(i + 5) == 0x42))
            return TextEncoding::Jis;
    }
    int sjis = 0, euc = 0, utf8 = 0;
    // The three scores are counted in separate passes over the same bytes. A match skips its
    // follow-up bytes, so they cannot start another character; a byte that does not match moves
    // the pass on by one.
    for (size_t i = 0; i + 1 < n; ++i) {
        if (b[i] >= 0x80 && (within(b[i], 0x81, 0x9F) || within(b[i], 0xE0, 0xFC)) &&
            (within(b[i + 1], 0x40, 0x7E) || within(b[i + 1], 0x80, 0xFC))) {
            sjis += 2;
            ++i;
        }
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        if ((within(b[i], 0xA1, 0xFE) && within(b[i + 1], 0xA1, 0xFE)) ||
            (b[i] == 0x8E && within(b[i + 1], 0xA1, 0xDF))) {
            euc += 2;
            i += 1;
        } else if (i + 2 < n && b[i] == 0x8F && within(b[i + 1], 0xA1, 0xFE) &&
                   within(b[i + 2], 0xA1, 0xFE)) {
            euc += 3;
            i += 2;
        }
    }
    // Only characters of two and three bytes score here. One of four bytes, such as F0 9F 8E B5,
    // adds nothing to utf8.
    for (size_t i = 0; i + 1 < n; ++i) {
        if (within(b[i], 0xC0, 0xDF) && within(b[i + 1], 0x80, 0xBF)) {
            utf8 += 2;
            i += 1;
        } else if (i + 2 < n && within(b[i], 0xE0, 0xEF) && within(b[i + 1], 0x80, 0xBF) &&
                   within(b[i + 2], 0x80, 0xBF)) {
            utf8 += 3;
            i += 2;
        }
    }
    if (euc > sjis && euc > utf8) return TextEncoding::EucJp;
    if (sjis > euc && sjis > utf8) return TextEncoding::ShiftJis;
    if (utf8 > euc && utf8 > sjis) return TextEncoding::Utf8;
    return TextEncoding::Unknown;
}

}  // namespace

TEST(EncodingTest, GuessesMatchAByteByByteReading) {
    using namespace std::string_literals;
    // Texts of the bytes that decide (starts and follow-ups of each encoding, escapes, zeros),
    // long enough to cross several steps and end in every place of one.
    const std::string alphabet =
        "a\x24\x28\x40\x42\x44\x1B\x00\x01\x7F\xFF\x81\x82\x8E\x8F\xA1\xA4\xB1\xC3\xE3\xDF"s;
    // The fixed seed gives the same texts in every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 160, 'a');
        // Mostly ASCII with a few decisive bytes, as charts are; the rarest bytes rarer still.
        const int decisive = static_cast<int>(random() % 6);
        // The check for an empty text also prevents a remainder by zero, since the length may be
        // 0.
        for (int k = 0; k < decisive && !text.empty(); ++k)
            text[random() % text.size()] = alphabet[random() % alphabet.size()];
        ASSERT_EQ(getEncoding(text), guessByteByByte(text)) << ::testing::PrintToString(text);
    }
}

// One invalid place makes the whole text false. The limits in numbers: F4 8F BF BF is U+10FFFF and
// passes, F4 90 80 80 would be U+110000; C0 AF and E0 80 AF are longer spellings of 2F; ED A0 80
// is the surrogate U+D800.
TEST(EncodingTest, MultibyteUtf8IsValidUtf8WithACharacterOfSeveralBytes) {
    const struct Case {
        const char* name;
        std::string bytes;
        bool expected;
    } cases[] = {
        {"ASCII only", "TITLE:abc", false},
        {"two bytes", "caf\xC3\xA9", true},
        {"three bytes", "\xE6\xA1\x9Cx", true},
        {"four bytes", "\xF0\x9F\x8E\xB5", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"overlong two bytes", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"lone continuation byte", "a\x80", false},
        {"cut at the end", "ab\xE6\xA1", false},
        {"Shift_JIS", "\x82\xB3\x82\xAD\x82\xE7", false},
        {"valid then invalid", "\xE6\xA1\x9C and \x82\xA0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isMultibyteUtf8(c.bytes), c.expected) << c.name;
        // The same after ASCII of every length, so the character falls in every place of the
        // eight-byte steps.
        for (size_t pad = 1; pad <= 17; ++pad)
            EXPECT_EQ(isMultibyteUtf8(std::string(pad, 'a') + c.bytes), c.expected) << c.name << " " << pad;
    }
}

TEST(EncodingTest, AFileIsUtf8ByItsMarkOrByBeingValidUtf8) {
    using namespace std::string_literals;
    // The mark and validity are needed because scores mislead on short texts: E7 82 8E before an H
    // scores 4 as Shift_JIS (E7 82 and 8E 48) but 3 as UTF-8. The last row holds a valid UTF-8
    // character and still counts as UTF-16, so zeros outrank validity.
    const struct Case {
        const char* name;
        std::string bytes;
        int32_t expected;
    } cases[] = {
        // "炎" alone scores as Shift_JIS.
        {"mark and a kanji", "\xEF\xBB\xBFTITLE:\xE7\x82\x8EHomura\n", TextEncoding::Utf8},
        {"mark wins over bytes that are no UTF-8", "\xEF\xBB\xBFTITLE:\x82\xA0\n", TextEncoding::Utf8},
        {"valid UTF-8 without a mark", "TITLE:\xE6\xA1\x9Cx\n", TextEncoding::Utf8},
        {"Shift_JIS", "TITLE:\x82\xB3\x82\xAD\x82\xE7\nSUBTITLE:\xC3\xBD\xC4\n", TextEncoding::ShiftJis},
        {"ASCII", "TITLE:abc\n", TextEncoding::Ascii},
        {"UTF-16 is not taken for UTF-8", "T\0I\0\xE6\xA1\x9C"s, TextEncoding::Utf16},
    };
    for (const Case& c : cases) EXPECT_EQ(getFileEncoding(c.bytes), c.expected) << c.name;
}
