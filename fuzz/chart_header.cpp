// parseHeader over arbitrary bytes.

#include "chart/TjaReader.h"
#include "chart_fuzz_input.h"

// Hands each input, whatever its size, to parseHeader as a chart file, then clears the shared
// reader for the next one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    initChartFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeChartFuzzFile(data, size)) return 0;
    TjaReader& reader = *TjaReader::getInstance();
    reader.parseHeader(chartFuzzPath());
    reader.clear();
    return 0;
}
