#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ThemeFixture.h"

namespace {

// Every line `readFile` hands back for `path`, until the end.
std::vector<std::string> readAll(ThemeReader& theme, const std::string& path) {
    std::vector<std::string> lines;
    int handle = theme.openFile(path);
    if (handle < 0) return lines;
    char buffer[ThemeReader::kLineSize];
    while (theme.readFile(buffer, ThemeReader::kLineSize, handle)) lines.emplace_back(buffer);
    theme.closeFile(handle);
    return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

using ThemeFiles = ThemeTest;

TEST_F(ThemeFiles, StreamLinesKeepTheirLineFeedAndLongLinesAreSplit) {
    std::string longLine(1500, 'x');
    std::string path = charts.write("a.csv", "one\n\n" + longLine + "\nlast");
    Lines lines = readAll(*theme, path);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "one\n");
    EXPECT_EQ(lines[1], "\n");
    EXPECT_EQ(lines[2], std::string(1022, 'x'));
    EXPECT_EQ(lines[3], std::string(478, 'x') + "\n");
    EXPECT_EQ(lines[4], "last");
}

TEST_F(ThemeFiles, EngineDataLinesDropTheirLineFeedAndTheRestOfALongLine) {
    std::string longLine(1500, 'x');
    resources.write("theme/a.csv", "one\n\n" + longLine + "\nlast");
    Lines lines = readAll(*theme, "theme/a.csv");
    EXPECT_EQ(lines, (Lines{"one", "", std::string(1022, 'x'), "last"}));
}

TEST_F(ThemeFiles, ByteOrderMarkIsSkippedInBothKinds) {
    std::string bom = "\xEF\xBB\xBF";
    std::string path = charts.write("bom.csv", bom + "#NAME,x\n");
    resources.write("bom.csv", bom + "#NAME,x\n");
    EXPECT_EQ(readAll(*theme, path), Lines{"#NAME,x\n"});
    EXPECT_EQ(readAll(*theme, "bom.csv"), Lines{"#NAME,x"});
    // Only at the very start.
    std::string inner = charts.write("inner.csv", "a\n" + bom + "b");
    EXPECT_EQ(readAll(*theme, inner), (Lines{"a\n", bom + "b"}));
}

TEST_F(ThemeFiles, MissingFilesAndBadHandlesFail) {
    EXPECT_EQ(theme->openFile(charts.file("none.csv")), -1);
    EXPECT_EQ(theme->openFile("none.csv"), -1);
    EXPECT_EQ(theme->openFile(""), -1);
    char buffer[ThemeReader::kLineSize];
    EXPECT_EQ(theme->readFile(buffer, ThemeReader::kLineSize, -1), nullptr);
    EXPECT_EQ(theme->readFile(buffer, ThemeReader::kLineSize, 3), nullptr);  // a free slot
    EXPECT_TRUE(readAll(*theme, charts.write("empty.csv", "")).empty());
    // Read through the engine, an empty file gives no data.
    resources.write("empty.csv", "");
    EXPECT_EQ(theme->openFile("empty.csv"), -1);
    EXPECT_EQ(theme->openFile("empty.csv"), -1) << "no slot taken";
}

TEST_F(ThemeFiles, SixteenSlotsTakenLowestFirstAndFreedOnClose) {
    std::string path = charts.write("a.csv", "x\n");
    resources.write("a.csv", "y\n");
    std::vector<int> handles;
    for (int i = 0; i < ThemeReader::kFileSlots; ++i)
        handles.push_back(theme->openFile(i % 2 ? path : "a.csv"));
    for (int i = 0; i < ThemeReader::kFileSlots; ++i) EXPECT_EQ(handles[i], i);
    EXPECT_EQ(theme->openFile(path), -1);
    theme->closeFile(5);
    theme->closeFile(9);
    EXPECT_EQ(theme->openFile(path), 5);
    EXPECT_EQ(theme->openFile(path), 9);
    for (int i = 0; i < ThemeReader::kFileSlots; ++i) theme->closeFile(i);
}
