/*
 * Checks the ASCII-only text helpers: trimming in its copying and in-place forms, lower-casing,
 * and the search for a line feed. Bytes from 128 up must pass through untouched, as they may be
 * parts of multi-byte characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "chart/ChartFile.h"
#include "text/AsciiText.h"

TEST(AsciiText, TrimmingStopsAtBytesFrom128Up) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {" \t #START \r\n", "#START"}, {"\v\fx\f\v", "x"}, {"   ", ""},      {"", ""},
        {"\xA0x\xA0", "\xA0x\xA0"},    {"a b", "a b"},     {"\x85", "\x85"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimAscii(c.in), c.out) << c.in;
        std::string line = c.in;
        stringStripInplace(line);
        EXPECT_EQ(line, c.out) << c.in;
    }
}

TEST(AsciiText, LowerCasingTouchesOnlyAsciiLetters) {
    EXPECT_EQ(toLowerAscii("GENRE.INI"), "genre.ini");
    // The punctuation here sits directly beside the letter ranges, where a bound off by one would
    // show.
    EXPECT_EQ(toLowerAscii("Oni@[`{9"), "oni@[`{9");
    EXPECT_EQ(toLowerAscii("\xC3\x84X"), "\xC3\x84x");
}

TEST(AsciiText, LineFeedIsFoundAtEveryPlaceOfAWord) {
    // Line feeds in each byte of the eight-byte steps and in the tail, bytes that differ from a
    // line feed by one, and none at all.
    for (size_t size = 0; size <= 20; ++size) {
        for (size_t feed = 0; feed <= size; ++feed) {
            std::string text(size, '\x0B');
            for (size_t i = 0; i < size; i += 2) text[i] = '\x09';
            if (feed < size) text[feed] = '\n';
            for (size_t at = 0; at <= size; ++at) {
                // A feed before the start is not found: with size 10, feed 3 and at 4 the answer
                // is 10, the size.
                const size_t expected = feed >= at && feed < size ? feed : size;
                EXPECT_EQ(findLineFeed(text, at), expected) << size << " " << feed << " " << at;
            }
        }
    }
    // 0x8A is a line feed with its top bit set and must not match.
    EXPECT_EQ(findLineFeed("\x8A\x0A\xFF\n\n", 0), 1u);
    EXPECT_EQ(findLineFeed("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\n", 0), 8u);
}
