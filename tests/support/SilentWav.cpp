/*
 * Builds the WAV in memory: a 44-byte header, its numbers written low byte first, then zero
 * samples.
 */
#include "support/SilentWav.h"

#include <cstdint>

namespace test {

std::string silentWav(double seconds) {
    auto le = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    // At 1 kHz a millisecond is one sample of two bytes: 1.5 seconds give 3000 bytes.
    const uint32_t data = static_cast<uint32_t>(seconds * 1000) * 2;
    std::string wav = "RIFF";
    le(wav, 36 + data, 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);
    le(wav, 1, 2);
    le(wav, 1000, 4);
    le(wav, 2000, 4);
    le(wav, 2, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, data, 4);
    return wav + std::string(data, '\0');
}

}  // namespace test
