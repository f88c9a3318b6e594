#pragma once
// Ogg Vorbis files with a fixed stream serial number, so the same samples give the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

/// Encodes `channels` (one sample vector per channel, all the same length, values −1..1) at
/// `rate` Hz with Vorbis VBR `quality` (−0.1..1) and writes `path`. False when encoding or
/// writing fails.
bool writeOgg(const std::string& path, const std::vector<const std::vector<float>*>& channels, int rate,
              float quality, uint32_t serial, const std::string& title);

}  // namespace demo
