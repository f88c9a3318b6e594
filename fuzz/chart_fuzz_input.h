#pragma once
// The chart fuzz targets hand the reader each input as a real chart file.

#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "host/DesktopPlatform.h"

inline const std::string& chartFuzzPath() {
    static const std::string path = fuzzPath("chart.tja");
    return path;
}

/// Writes the input to the temporary chart; false when it cannot be written.
inline bool writeChartFuzzFile(const uint8_t* data, size_t size) {
    return writeFuzzFile(chartFuzzPath(), data, size);
}

/// Shift_JIS values go through the desktop's real conversion.
inline void initChartFuzzing() {
    host::installDesktopPlatform();
}
