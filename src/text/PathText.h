#pragma once
// Splitting "/"-separated paths as the game's files name them.

#include <string>

/// The folder part of `path`: everything up to and including its last "/" ("" when none).
inline std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
