// Arbitrary bytes as a chart's hi-score file.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "library/SongList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string chart = (std::filesystem::temp_directory_path() /
                                      ("taiko-fuzz-hiscore-" + std::to_string(::getpid()) + ".tja"))
                                         .string();
    {
        std::ofstream file(SongList::hiScorePath(chart), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::array<HiScore, 6> scores{};
    SongSettings settings;
    SongList::parseHiScore(chart, scores, &settings);
    return 0;
}
