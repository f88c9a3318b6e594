/*
 * Looks for the resource folder in two places and hands the first that exists to the engine's file
 * utilities as their search path. The search itself takes its paths as arguments, while the other
 * functions supply the running program's path and the build's constants.
 */
#include "host/ResourceFolder.h"

#include "engine/FileUtils.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// The program's own file with links resolved, so a link to it elsewhere still finds its folder.
fs::path runningProgram() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    // An empty path makes findResourceFolder skip the place beside the program and go on to the
    // configured one.
    return error ? fs::path() : self;
}

}  // namespace

std::string findResourceFolder(const fs::path& program, const fs::path& fromProgram,
                               const fs::path& configured) {
    std::error_code error;
    if (!program.empty()) {
        // For /usr/bin/taiko and ../share/taiko this joins /usr/bin/../share/taiko, which
        // normalises to /usr/share/taiko.
        const fs::path beside = (program.parent_path() / fromProgram).lexically_normal();
        if (fs::is_directory(beside, error)) return beside.string();
    }
    if (!configured.empty() && fs::is_directory(configured, error))
        return configured.lexically_normal().string();
    return {};
}

bool useResourceFolder() {
    const std::string found = findResourceFolder(runningProgram(), TAIKO_DATA_FROM_BIN, TAIKO_DATA_DIR);
    engine::FileUtils::getInstance().setSearchPaths(found.empty() ? std::vector<std::string>{}
                                                                  : std::vector<std::string>{found});
    return !found.empty();
}

std::string configuredResourceFolder() {
    return TAIKO_DATA_DIR;
}

std::string resourceFolderCandidates() {
    const fs::path program = runningProgram();
    return (program.parent_path() / TAIKO_DATA_FROM_BIN).lexically_normal().string() + " or " +
           TAIKO_DATA_DIR;
}

}  // namespace host
