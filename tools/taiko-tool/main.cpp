// taiko-tool: command-line helpers for chart authors and for the project's own tools.

#include <map>
#include <optional>
#include <string>

#include "ChartJson.h"
#include "Commands.h"
#include "host/DesktopPlatform.h"
#include "host/ResourceFolder.h"

namespace {

// One row of the command table. define registers the command's options on its parser and returns
// the function that later does the work, so defining a command runs nothing.
struct Command {
    const char* name;
    const char* arguments;
    const char* description;
    CommandRun (*define)(CLI::App& command);
};

// One line per subcommand.
constexpr Command kCommands[] = {
    {"dump",
     "CHART --course 0-6|easy|normal|hard|oni|edit|tower|dan [--lane N|E|M] [--set KEY=VALUE]... [--seed S]",
     "One course's records as the play screen receives them", defineDump},
    {"header", "CHART", "The whole-file summary the song library reads", defineHeader},
    {"check", "PATH", "A report on every chart, hi-score and theme file below a path", defineCheck},
    {"scan", "ROOT [--order 0|1|2]", "The song library as the game builds it from a chart folder",
     defineScan},
    {"search", "ROOT TEXT [--order 0|1|2]", "The songs song select's search finds, in its order",
     defineSearch},
    {"theme", "CHARTFOLDER", "What the game reads from the theme under a chart folder", defineTheme},
    {"contact-sheet", "OUT.png [CHARTFOLDER]", "One picture of every part of a theme", defineContactSheet},
    {"play",
     "CHART --course K [--auto] [--script FILE] [--set KEY=VALUE]... [--seed S] [--fps N] [--audio-drift "
     "PPM] [--audio-latency MS] [--save] [--theme "
     "CHARTFOLDER] [--save-replay FILE] | --replay FILE [CHART] [--fps N]",
     "One course played headless, or a replay played back; its totals and play log", definePlay},
    {"calibrate", "--interval MS --taps FILE",
     "The timing offset that taps against a click every MS ms suggest", defineCalibrate},
};

// Created on first use and shared, so usageError, called from inside a running command, reports
// through the same line that main parsed.
host::CommandLine& toolLine() {
    static host::CommandLine line("taiko-tool", "Command-line helpers for chart authors.");
    return line;
}

}  // namespace

// The referenced string is filled during parsing, after this call returns, so the caller must keep
// it alive until then. It receives the text as typed; the validator only tests it, and the command
// still has to convert it.
void addCourseOption(CLI::App& command, std::string& course) {
    command
        .add_option("--course", course, "Course kind, 0 to 6 or easy, normal, hard, oni, edit, tower, dan")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) {
                // For a CLI11 validator an empty string means the value is accepted; any other
                // text is the error message.
                return parseCourseKind(text) ? std::string() : "unknown course " + text;
            },
            "K"));
}

int usageError(const std::string& command, const std::string& message) {
    return toolLine().usageError(command, message);
}

int main(int argc, char** argv) {
    host::CommandLine& line = toolLine();
    std::map<std::string, CommandRun> runs;
    // Every command is defined before parsing, because the parser must know all names and options
    // to choose between them. Only the chosen one's entry in runs is called.
    for (const Command& command : kCommands)
        runs[command.name] =
            command.define(line.addCommand(command.name, command.description, command.arguments));
    // A status here means the run ends during parsing, before the resource folder and the platform
    // are set up.
    if (std::optional<int> status = line.parse(argc, argv)) return *status;
    // Commands that need no resource file still run without them.
    host::useResourceFolder();
    host::installDesktopPlatform();
    // The map is keyed by the same names given to addCommand, so the chosen command's name is
    // found. The command's own result becomes the exit status of the process.
    return runs.at(line.chosen().get_name())();
}
