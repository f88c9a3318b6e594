#pragma once
// Replacing a file so that a crash, a power loss or a full disk leaves either the old or the new
// bytes, never a torn or empty file.

#include <string>
#include <string_view>

namespace engine {

/// Name of the temporary file written beside `path` before it replaces `path`.
std::string temporaryPathFor(const std::string& path);

/// Writes `bytes` to the temporary file beside `path` and syncs it to disk; `path` itself is not
/// touched. False (and no temporary file left) when it cannot be written completely; errno then
/// says why.
bool writeTemporaryFile(const std::string& path, std::string_view bytes);

/// Writes the temporary file, renames it over `path` and syncs the folder. False when any step
/// failed (errno says why); `path` then still holds its previous bytes.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace engine
