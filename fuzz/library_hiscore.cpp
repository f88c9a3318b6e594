// Arbitrary bytes as a chart's hi-score file.

#include <array>
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "library/SongList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string chart = fuzzPath("song.tja");
    if (!writeFuzzFile(SongList::hiScorePath(chart), data, size)) return 0;
    std::array<HiScore, 6> scores{};
    SongSettings settings;
    SongList::parseHiScore(chart, scores, &settings);
    return 0;
}
