// Arbitrary bytes as a replay file: read, and when read, written and read again to the same
// replay.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "play/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Replay replay;
    std::string error;
    if (!ReplayFile::parse(std::string_view(reinterpret_cast<const char*>(data), size), replay, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    Replay again;
    if (!ReplayFile::parse(ReplayFile::format(replay), again, error) || !(again == replay)) std::abort();
    return 0;
}
