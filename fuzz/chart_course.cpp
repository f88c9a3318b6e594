// parseCourse over arbitrary bytes. The first three bytes choose the course and the settings the
// reader reads; the rest is the chart.

#include "chart/TjaReader.h"
#include "chart_fuzz_input.h"
#include "settings/Config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    initChartFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    Config& config = *Config::getInstance();
    const uint8_t flags = data[1];
    config.tk_turn = flags & 1;
    config.tk_scroll_minus = flags & 2;
    config.tk_speed_type = (flags >> 2) & 1;
    config.tk_shuffle = ((flags >> 3) & 3) % 3;
    config.tk_speed_value = data[2] % 16;
    if (!writeChartFuzzFile(data + 3, size - 3)) return 0;

    TjaReader& reader = *TjaReader::getInstance();
    reader.seedRandom(flags);
    reader.parseCourse(chartFuzzPath(), data[0] % CourseKind::Count);
    reader.clear();
    return 0;
}
