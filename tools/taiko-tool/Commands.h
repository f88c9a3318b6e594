#pragma once
// The subcommands of taiko-tool. Each declares its arguments on its command of the tool's line
// and returns what runs once the line is parsed: that writes one JSON document to stdout and
// returns the exit status (2 for a usage error, reported on stderr).

#include <functional>
#include <string>

#include "host/CommandLine.h"

using CommandRun = std::function<int()>;

CommandRun defineDump(CLI::App& command);
CommandRun defineHeader(CLI::App& command);
CommandRun defineCheck(CLI::App& command);
CommandRun defineScan(CLI::App& command);
CommandRun defineSearch(CLI::App& command);
CommandRun defineTheme(CLI::App& command);
CommandRun defineContactSheet(CLI::App& command);
CommandRun definePlay(CLI::App& command);
CommandRun defineCalibrate(CLI::App& command);

/// Declares the required "--course K" option: 0 to 5 or a course name in any letter case.
void addCourseOption(CLI::App& command, std::string& course);

/// Writes "taiko-tool NAME: MESSAGE" and the command's usage line to stderr; returns 2. For
/// errors found after the line was parsed.
int usageError(const std::string& command, const std::string& message);
