#pragma once
// Whole-file reads of the player's own files (charts, hi-score files), by plain path: unlike
// engine::FileUtils, a relative path is taken from the current folder, not the search paths.

#include <optional>
#include <string>

/// The bytes of the file at `path`; none when it cannot be opened or reading it fails.
std::optional<std::string> readWholeFile(const std::string& path);
