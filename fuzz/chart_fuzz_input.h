#pragma once
// The chart fuzz targets hand the reader a real file: each input is written to one temporary file
// per process and removed once parsed (libFuzzer ends without running exit handlers). Memory-backed /dev/shm
// is preferred: rewriting a truncated file on a disk file system can wait for the disk at every input.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/DesktopPlatform.h"

inline const std::string& chartFuzzPath() {
    static const std::string path = [] {
        std::error_code error;
        const std::string folder = std::filesystem::is_directory("/dev/shm", error)
                                       ? std::string("/dev/shm")
                                       : std::filesystem::temp_directory_path(error).string();
        std::string pattern = folder + "/taiko-fuzz-XXXXXX.tja";
        const int fd = mkstemps(pattern.data(), 4);
        if (fd >= 0) close(fd);
        return pattern;
    }();
    return path;
}

/// Writes the input to the temporary chart; false when it cannot be written. Call
/// `removeChartFuzzFile` when done with it.
inline bool writeChartFuzzFile(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(chartFuzzPath().c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

inline void removeChartFuzzFile() {
    std::remove(chartFuzzPath().c_str());
}

/// Shift_JIS values go through the desktop's real conversion.
inline void initChartFuzzing() {
    host::installDesktopPlatform();
}
