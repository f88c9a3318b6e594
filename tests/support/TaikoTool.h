#pragma once
// Runs the project's taiko-tool as a child process, the way chart and theme authors do, and
// hands back what it printed and how it ended.

#include <string>
#include <vector>

namespace test {

struct ToolRun {
    int status = -1;  ///< exit status; -1 when the tool could not be started or was killed
    std::string out;  ///< everything written to stdout
    std::string err;  ///< everything written to stderr
};

/// The taiko-tool executable: $TAIKO_TOOL when set, else the one of this build tree.
std::string taikoToolPath();

/// Runs taiko-tool with `args` (no shell: each argument arrives as it is) and waits for it.
ToolRun runTaikoTool(const std::vector<std::string>& args);
/// The game's launcher of this build tree.
std::string taikoPath();
/// Runs `program` with `args` the same way, in this process's environment.
ToolRun runProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace test
