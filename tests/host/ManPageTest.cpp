// The manual pages come from the same declarations as the help, and stay valid roff whatever a
// description holds.

#include "host/ManPage.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "support/TaikoTool.h"

namespace {

bool has(const std::string& page, const std::string& text) {
    return page.find(text) != std::string::npos;
}

// A line that begins with a dot or an apostrophe is a request to roff, so it gets the zero-width
// \& in front. This goes for each line of the text, not just the first, while the same characters
// inside a line stay as they are. A hyphen becomes \- and a backslash \e.
TEST(ManPage, RoffTextEscapesWhatRoffWouldReadAsCommands) {
    const struct {
        const char* text;
        const char* roff;
    } cases[] = {
        {"plain words", "plain words"},   {"--frames", "\\-\\-frames"},
        {".tja files", "\\&.tja files"},  {"'quoted", "\\&'quoted"},
        {"a\n.b\n'c", "a\n\\&.b\n\\&'c"}, {"in the.middle's", "in the.middle's"},
        {"C:\\path", "C:\\epath"},        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(host::roffText(c.text), c.roff) << c.text;
}

// A small command line with one of each kind of entry is turned into a page. CLI11 hides an option
// whose group is empty, so neither --secret nor the built-in --man-page may appear.
TEST(ManPage, ListsUsageGroupsCommandsAndSectionsButNoHiddenOption) {
    host::CommandLine line("drum", "Plays a drum.");
    int speed = 0;
    bool loud = false, secret = false;
    std::string chart;
    // The description starts with a dot on purpose, to need escaping. No value name is given here;
    // the X the page shows after --speed stands only in the usage text of "hit" below.
    line.app().add_option("--speed", speed, ".5 to 2, the \"tempo\"");
    line.app().add_flag("--loud", loud, "Louder")->group("Sound");
    line.app().add_flag("--secret", secret, "Never shown")->group("");
    CLI::App& hit = line.addCommand("hit", "Hits once", "CHART [--speed X]");
    hit.add_option("CHART", chart, "The chart")->required();
    // The blank line between the paragraphs has to come out as a .PP request, and the title in
    // capitals.
    line.addManSection("Files", "First paragraph.\n\nSecond one.");

    const std::string page = host::manPage(line, "9.8");
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the page begins with its title line.
    EXPECT_EQ(page.rfind(".TH DRUM 6 \"\" \"drum 9.8\" \"Games\"\n", 0), 0u) << page;
    for (const char* part :
         {".SH NAME\ndrum \\- Plays a drum.\n", ".SH SYNOPSIS\n.nf\ndrum hit CHART [\\-\\-speed X]\n.fi\n",
          ".TP\n\\fB\\-\\-speed\\fR X\n\\&.5 to 2, the \"tempo\"\n",
          ".SS \"Sound\"\n.TP\n\\fB\\-\\-loud\\fR\nLouder\n", "\\fB\\-h,\\-\\-help\\fR",
          "\\fB\\-\\-version\\fR", ".SH COMMANDS\n.SS \"hit\"\nHits once\n",
          ".TP\n\\fICHART\\fR\nThe chart\n", ".SH \"FILES\"\nFirst paragraph.\n.PP\nSecond one.\n"})
        EXPECT_TRUE(has(page, part)) << part << "\n" << page;
    EXPECT_FALSE(has(page, "secret")) << page;
    EXPECT_FALSE(has(page, "man\\-page")) << page;
    // Every line that roff reads as a request is one the page means to write.
    const std::set<std::string> requests = {".TH", ".SH", ".SS", ".TP", ".PP", ".nf", ".fi"};
    std::istringstream lines(page);
    for (std::string text; std::getline(lines, text);) {
        // The request's name runs to the first space; with no space, as in ".nf", substr() takes
        // the whole line.
        if (!text.empty() && (text[0] == '.' || text[0] == '\''))
            EXPECT_TRUE(requests.count(text.substr(0, text.find(' ')))) << text;
    }
}

TEST(ManPage, BothProgramsPrintTheirPageAndVersion) {
    for (const std::string& program : {test::taikoPath(), test::taikoToolPath()}) {
        // The text after the last slash is the program's name. Without a slash, npos + 1 wraps to
        // 0 and the whole path is kept.
        const std::string name = program.substr(program.rfind('/') + 1);
        const test::ToolRun version = test::runProgram(program, {"--version"});
        EXPECT_EQ(version.status, 0) << version.err;
        EXPECT_EQ(version.out, name + " " + TAIKO_VERSION + "\n");
        const test::ToolRun page = test::runProgram(program, {"--man-page"});
        EXPECT_EQ(page.status, 0) << page.err;
        // The name is escaped as the page does it, since a hyphen in it would be written as \-.
        EXPECT_TRUE(has(page.out, "\"" + host::roffText(name) + " " + TAIKO_VERSION + "\"")) << page.out;
        EXPECT_TRUE(page.err.empty()) << page.err;
    }
    // Each program's page also has to hold its own options and commands, which the shared checks
    // above cannot tell apart.
    const test::ToolRun game = test::runProgram(test::taikoPath(), {"--man-page"});
    for (const char* part : {"\\fB\\-\\-play\\fR CHART", ".SS \"Demonstrations\"", ".SH \"FILES\""})
        EXPECT_TRUE(has(game.out, part)) << part;
    const test::ToolRun tool = test::runProgram(test::taikoToolPath(), {"--man-page"});
    for (const char* part : {".SS \"dump\"", ".SS \"play\"", "\\fB\\-\\-script\\fR FILE"})
        EXPECT_TRUE(has(tool.out, part)) << part;
}

}  // namespace
