#pragma once
// The subcommands of taiko-tool. Each takes the arguments after its name, writes one JSON
// document to stdout and returns the exit status (2 for a usage error, reported on stderr).

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int runDump(const Arguments& args);
int runHeader(const Arguments& args);
int runCheck(const Arguments& args);
int runScan(const Arguments& args);
int runTheme(const Arguments& args);
int runContactSheet(const Arguments& args);

/// Writes "taiko-tool NAME: MESSAGE" and the command's usage line (from the command table) to
/// stderr; returns 2.
int usageError(const std::string& command, const std::string& message);
