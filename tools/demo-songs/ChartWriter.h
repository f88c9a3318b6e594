#pragma once
// Writes a song's TJA chart: header, then one section per course from the same bars the music
// was made from.

#include <string>

#include "SongModel.h"

namespace demo {

/// The chart's bytes. The title is stored in the song's encoding (Shift_JIS as CP932 bytes,
/// or UTF-8 after a byte-order mark). False (with `error`) when the title cannot be encoded.
bool writeChart(const Song& song, std::string& bytes, std::string& error);

/// File name of the song's music and chart.
std::string musicFileName(const Song& song);
std::string chartFileName(const Song& song);

}  // namespace demo
