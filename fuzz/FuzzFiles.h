#pragma once
// Files for the fuzz targets, which hand the readers real files: one temporary folder per fuzzing
// process, removed with everything in it when the process exits (a crash leaves it beside the
// artifact). Memory-backed /dev/shm is preferred: rewriting a file on a disk file system can wait
// for the disk at every input.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

/// The process's folder; empty when it could not be made.
inline const std::string& fuzzFolder() {
    static const std::string folder = [] {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path(error);
        std::string pattern = (base / "taiko-fuzz-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    // Registered after the folder's path exists, so it runs before that path is destroyed.
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code error;
                                          if (!fuzzFolder().empty())
                                              std::filesystem::remove_all(fuzzFolder(), error);
                                      }) == 0;
    (void)removedAtExit;
    return folder;
}

/// Full path of `name` inside the folder, its parent folders made; empty without a folder.
inline std::string fuzzPath(const std::string& name) {
    if (fuzzFolder().empty()) return {};
    const std::filesystem::path path = std::filesystem::path(fuzzFolder()) / name;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    return path.string();
}

/// Replaces the file at `path` by `bytes`; false when it could not be written.
inline bool writeFuzzFile(const std::string& path, std::string_view bytes) {
    FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

inline bool writeFuzzFile(const std::string& path, const uint8_t* data, size_t size) {
    return writeFuzzFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
}
