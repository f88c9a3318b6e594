#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "chart/ChartFile.h"
#include "text/TextFile.h"

namespace {

struct Line {
    std::string text;
    int number;
    bool operator==(const Line&) const = default;
};

std::vector<Line> linesOf(ChartFile& file) {
    std::vector<Line> lines;
    std::string_view line;
    while (file.readLine(line)) lines.push_back({std::string(line), file.lineNumber()});
    return lines;
}

// The plain reading: physical lines, each cut at its first "//" and trimmed, empty ones left out.
std::vector<Line> expectedLines(const std::string& bytes) {
    TextFile text;
    text.assign(bytes);
    std::vector<Line> lines;
    std::string_view line;
    while (text.nextLine(line)) {
        const std::string_view kept = chartLineText(line);
        if (!kept.empty()) lines.push_back({std::string(kept), text.lineNumber()});
    }
    return lines;
}

}  // namespace

TEST(ChartFile, LinesAreCutAtTheirFirstCommentAndTrimmed) {
    struct Case {
        std::string bytes;
        std::vector<Line> lines;
    } cases[] = {
        {"", {}},
        {"\xEF\xBB\xBFTITLE:a\n", {{"TITLE:a", 1}}},
        {"  1010, // bar\r\n\n\t#END\t\n", {{"1010,", 1}, {"#END", 3}}},
        {"// all\n   \n/\n a/b/ \n", {{"/", 3}, {"a/b/", 4}}},
        {"1234567/\n//\n12345678//x\n1//", {{"1234567/", 1}, {"12345678", 3}, {"1", 4}}},
        {"TITLE:\x83\x65//\x83\x65\nlast", {{"TITLE:\x83\x65", 1}, {"last", 2}}},
    };
    for (const Case& c : cases) {
        ChartFile file;
        file.assign(c.bytes);
        EXPECT_EQ(linesOf(file), c.lines) << c.bytes;
    }
}

TEST(ChartFile, LinesMatchThePlainReadingAtEveryPlace) {
    // Line feeds, slashes and white space land on every place of the steps over the bytes,
    // across steps and at the end of the text.
    std::mt19937 random(7);
    const std::string alphabet = "a/\n \r\t1,";
    for (int round = 0; round < 6000; ++round) {
        std::string bytes(random() % 200, ' ');
        for (char& c : bytes) c = alphabet[random() % alphabet.size()];
        ChartFile file;
        file.assign(bytes);
        ASSERT_EQ(linesOf(file), expectedLines(bytes)) << bytes;
    }
}
