// The launcher's help and usage errors as a player meets them on a terminal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TaikoTool.h"

namespace {

// The help is checked from both sides: wording that must be there and wording that must not. The
// unwanted words are those CLI11 prints on its own for value types, validators and constraints.
TEST(LauncherHelp, NamesEachValueInTheUsageLinesWordsWithoutParserNoise) {
    const test::ToolRun run = test::runProgram(test::taikoPath(), {"--help"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The space after a value's name is part of the match, so "--frames N " would not be satisfied
    // by a longer word that starts with N.
    for (const char* shown : {"--frames N ", "--screenshot-at FRAME:FILE ...", "--course K ", "--play CHART ",
                              "\nDemonstrations:\n  --engine-demo "})
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;
    // Three newlines in a row would be two blank lines between sections.
    for (const char* noise : {"Excludes", "TEXT", "INT", "REQUIRED", "POSITIVE", "\n\n\n"})
        EXPECT_EQ(run.out.find(noise), std::string::npos) << noise << "\n" << run.out;
}

// A refused line leaves standard output empty, so a caller reading it gets nothing; the reason and
// the usage both go to the error stream.
TEST(LauncherHelp, BadLinesStillEndWithStatusTwoAndTheUsage) {
    // The exclusion is tried in both orders, since it must not depend on which option comes first.
    // For --speed, 0.77 is in range but off the 0.05 steps, 1.55 is on a step but out of range,
    // and 0.75 is a good value refused only because --play is absent.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--engine-demo", "--fx-demo"}, "taiko: --engine-demo excludes --fx-demo\n"},
        {{"--fx-demo", "--engine-demo"}, "excludes"},
        {{"--headless", "--frames", "0"}, "taiko: --frames: Value 0 not in range 1 to 2147483647\n"},
        {{"--headless", "--frames", "5", "--fps", "0"}, "taiko: --fps: Value 0 not in range 1 to 1000\n"},
        {{"--fps", "144"}, "taiko: --frames, --fps, --screenshot and --input go with --headless\n"},
        {{"--loud"}, "taiko: "},
        {{"--speed", "0.75"}, "taiko: --course, --auto, --from-measure, --loop and --speed go with --play\n"},
        {{"--speed", "0.77"}, "expected 0.5 to 1.5 in steps of 0.05"},
        {{"--speed", "1.55"}, "expected 0.5 to 1.5 in steps of 0.05"},
        {{"--loop", "0:2"}, "expected A:B, measures from 1"},
        {{"--from-measure", "0"}, "taiko: --from-measure: "},
    };
    for (const auto& test : cases) {
        const test::ToolRun run = test::runProgram(test::taikoPath(), test.args);
        EXPECT_EQ(run.status, 2) << test.args.front();
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find(test.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage:\n  taiko [--headless"), std::string::npos) << run.err;
    }
}

// A file manager starts the game with the chart's path alone; it plays as with --play.
TEST(LauncherHelp, AChartPathAlonePlaysItAsPlayDoes) {
    const std::string chart = std::string(TAIKO_RESOURCE_DIR) + "/demo/seven-steps/seven-steps.tja";
    const test::ToolRun played =
        test::runProgram(test::taikoPath(), {chart, "--auto", "--headless", "--frames", "3"});
    EXPECT_EQ(played.status, 0) << played.err;
    // Measure 999 is a well-formed number, so it can be refused only once the chart has been read
    // and its length is known. For a loop, the end is checked as well as the start.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } refused[] = {
        {{chart, "--play", chart}, "excludes"},
        {{chart + ".missing"}, "taiko: CHART: File does not exist"},
        {{chart, chart}, "taiko: "},
        {{chart, "--from-measure", "999"}, "seven-steps.tja: measure 999 is beyond the course's "},
        {{chart, "--loop", "2:999"}, "measure 999 is beyond the course's "},
    };
    for (const auto& test : refused) {
        const test::ToolRun run = test::runProgram(test::taikoPath(), test.args);
        // Labelled by message, because four of the five lines begin with the same chart path.
        EXPECT_EQ(run.status, 2) << test.message;
        EXPECT_NE(run.err.find(test.message), std::string::npos) << run.err;
    }
}

}  // namespace
