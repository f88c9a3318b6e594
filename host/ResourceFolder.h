#pragma once
// Where the game's own files (pictures, texts, the built-in theme, demo songs) are found: beside
// the program as installed, else in the folder the build was configured to install them to.

#include <filesystem>
#include <string>

namespace host {

/// The folder `fromProgram` (relative, "../share/taiko") away from the folder holding `program`,
/// when that is a folder; else `configured` when that is one; else empty.
std::string findResourceFolder(const std::filesystem::path& program, const std::filesystem::path& fromProgram,
                               const std::filesystem::path& configured);

/// Finds the running program's resources with the build's two places and makes them the only
/// search path. False, with no search path, when neither holds them.
bool useResourceFolder();

/// The folder the build installs the resources to (DATADIR/taiko, absolute).
std::string configuredResourceFolder();

/// The two places `useResourceFolder` looks at, in order, for messages.
std::string resourceFolderCandidates();

}  // namespace host
