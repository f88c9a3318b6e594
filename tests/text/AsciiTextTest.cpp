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
    EXPECT_EQ(toLowerAscii("Oni@[`{9"), "oni@[`{9");
    EXPECT_EQ(toLowerAscii("\xC3\x84X"), "\xC3\x84x");
}
