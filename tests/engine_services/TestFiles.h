#pragma once
// Writers for the sound files the service tests play.

#include <cstdint>
#include <string>

#include "support/TempDir.h"

namespace test {

/// A 16-bit mono PCM WAV of `frames` samples at `rate` Hz: a ramp, or every sample `level` when
/// one is given.
inline void writeWav(const std::string& path, int rate, int frames, int level = -1) {
    auto le = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    std::string data;
    for (int i = 0; i < frames; ++i) le(data, static_cast<uint16_t>(level >= 0 ? level : (i % 64) * 256), 2);
    std::string wav = "RIFF";
    le(wav, 36 + static_cast<uint32_t>(data.size()), 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);  // PCM
    le(wav, 1, 2);  // mono
    le(wav, static_cast<uint32_t>(rate), 4);
    le(wav, static_cast<uint32_t>(rate) * 2, 4);
    le(wav, 2, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, static_cast<uint32_t>(data.size()), 4);
    writeFile(path, wav + data);
}

}  // namespace test
