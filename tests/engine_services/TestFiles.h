#pragma once
// Writers for the sound files the service tests play.

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace test {

/// A 16-bit mono PCM WAV of `samples` at `rate` Hz.
inline void writeWav(const std::string& path, int rate, const std::vector<int16_t>& samples) {
    auto le = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    std::string data;
    for (int16_t sample : samples) le(data, static_cast<uint16_t>(sample), 2);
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

/// A WAV of `frames` samples at `rate` Hz: a ramp, or every sample `level` when one is given.
inline void writeWav(const std::string& path, int rate, int frames, int level = -1) {
    std::vector<int16_t> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(static_cast<uint16_t>(level >= 0 ? level : (i % 64) * 256));
    writeWav(path, rate, samples);
}

/// A 44.1 kHz WAV of `seconds` of a `hertz` sine at half scale, sounding only where `sounds`
/// holds for the time in seconds.
inline void writeTone(const std::string& path, double seconds, double hertz,
                      const std::function<bool(double)>& sounds = {}) {
    const int frames = static_cast<int>(seconds * 44100);
    std::vector<int16_t> samples(frames);
    for (int i = 0; i < frames; ++i) {
        const double t = i / 44100.0;
        if (!sounds || sounds(t))
            samples[i] =
                static_cast<int16_t>(std::lround(16384 * std::sin(2 * std::numbers::pi * hertz * t)));
    }
    writeWav(path, 44100, samples);
}

}  // namespace test
