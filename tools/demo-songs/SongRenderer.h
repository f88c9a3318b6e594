#pragma once
// Turns a song description into its music: drums, bass, chords, arpeggios and melody, every
// event placed on the description's tempo map.

#include <string>

#include "SongModel.h"
#include "Synth.h"

namespace demo {

/// Renders the whole song, mixed and limited. Fails (returns false, with `error`) when a
/// pattern token cannot be read.
bool renderSong(const Song& song, Mix& mix, std::string& error);

/// Number of eighths in a bar of `beats` quarter beats (8 in 4/4, 6 in 3/4, 7 in 7/8).
int eighthsIn(double beats);

}  // namespace demo
