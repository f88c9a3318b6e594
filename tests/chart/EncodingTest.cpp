// Encoding guesses and the conversion of Shift_JIS texts.

#include "ChartFixture.h"
#include "chart/Encoding.h"

namespace {

struct EncodingCase {
    const char* name;
    std::string bytes;
    int32_t code;
};

TEST(EncodingTest, Guesses) {
    using namespace std::string_literals;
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
    test::installTextPlatform();
    EXPECT_EQ(textToUtf8("\x82\xB3\x82\xAD\x82\xE7"), "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89");
    EXPECT_EQ(textToUtf8("\xA4\xA2\xA4\xA4"), "\xA4\xA2\xA4\xA4");
    EXPECT_EQ(textToUtf8("\xE3\x81\x82"), "\xE3\x81\x82");
    EXPECT_EQ(textToUtf8("plain"), "plain");
}

}  // namespace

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
        for (size_t at = 0; at + c.bytes.size() <= 19; ++at) {
            std::string text(19, 'a');
            text.replace(at, c.bytes.size(), c.bytes);
            EXPECT_EQ(getEncoding(text), c.expected) << at << " " << static_cast<int>(c.bytes[0] & 0xFF);
        }
    }
}
