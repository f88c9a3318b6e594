/*
 * Checks ThemeReader's access to files line by line: openFile hands out a numbered slot or -1,
 * readFile yields lines until the end, and closeFile frees the slot. Absolute paths and names
 * found through the search paths share the slots and must give the same lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ThemeFixture.h"

namespace {

// Every line `readFile` hands back for `path`, until the end.
std::vector<std::string> readAll(ThemeReader& theme, const std::string& path) {
    std::vector<std::string> lines;
    int handle = theme.openFile(path);
    // A file that cannot be opened gives an empty list, as an empty file does, so tests that must
    // tell them apart check openFile.
    if (handle < 0) return lines;
    // Each view is copied into a string before the next readFile, so the list does not lean on the
    // view's lifetime.
    std::string_view line;
    while (theme.readFile(line, handle)) lines.emplace_back(line);
    theme.closeFile(handle);
    return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

using ThemeFiles = ThemeTest;

TEST_F(ThemeFiles, LinesComeWholeWithoutTheirLineFeedFromBothKindsOfPath) {
    const std::string longLine(5000, 'x');
    const std::string text = "one\r\n\n" + longLine + "\nlast";
    const std::string path = charts.write("a.csv", text);
    resources.write("theme/a.csv", text);
    // The carriage return stays, an empty line counts, and the last line needs no line feed.
    const Lines expected{"one\r", "", longLine, "last"};
    EXPECT_EQ(readAll(*theme, path), expected);
    EXPECT_EQ(readAll(*theme, "theme/a.csv"), expected);
}

TEST_F(ThemeFiles, ByteOrderMarkIsSkippedInBothKinds) {
    std::string bom = "\xEF\xBB\xBF";
    std::string path = charts.write("bom.csv", bom + "#NAME,x\n");
    resources.write("bom.csv", bom + "#NAME,x\n");
    EXPECT_EQ(readAll(*theme, path), Lines{"#NAME,x"});
    EXPECT_EQ(readAll(*theme, "bom.csv"), Lines{"#NAME,x"});
    // Only at the very start.
    std::string inner = charts.write("inner.csv", "a\n" + bom + "b");
    EXPECT_EQ(readAll(*theme, inner), (Lines{"a", bom + "b"}));
}

TEST_F(ThemeFiles, MissingFilesAndBadHandlesFail) {
    EXPECT_EQ(theme->openFile(charts.file("none.csv")), -1);
    EXPECT_EQ(theme->openFile("none.csv"), -1);
    EXPECT_EQ(theme->openFile(""), -1);
    std::string_view line;
    EXPECT_FALSE(theme->readFile(line, -1));
    EXPECT_FALSE(theme->readFile(line, 3));  // a free slot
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
    // Even turns go through the search paths and odd ones take the absolute path, so both kinds
    // draw on one pool of slots.
    for (int i = 0; i < ThemeReader::kFileSlots; ++i)
        handles.push_back(theme->openFile(i % 2 ? path : "a.csv"));
    for (int i = 0; i < ThemeReader::kFileSlots; ++i) EXPECT_EQ(handles[i], i);
    EXPECT_EQ(theme->openFile(path), -1);
    theme->closeFile(5);
    theme->closeFile(9);
    // With 5 and 9 free, the lower slot goes first.
    EXPECT_EQ(theme->openFile(path), 5);
    EXPECT_EQ(theme->openFile(path), 9);
    for (int i = 0; i < ThemeReader::kFileSlots; ++i) theme->closeFile(i);
}
