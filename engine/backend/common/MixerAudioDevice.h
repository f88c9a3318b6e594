#pragma once
// The real sound output over SDL2_mixer: effects and id-based plays from sounds decoded in memory
// on mixer channels, the simple player's music streamed through Mix_Music; a voice set to another
// speed than 1 is decoded and played stretched on a channel from then on.

#include <memory>

#include "engine/AudioDevice.h"

namespace engine {

/// Opens the audio device (44.1 kHz stereo, `bufferFrames` frames per buffer) and installs it for
/// both players. False when no device could be opened; nothing is installed then. Call once at
/// start-up after SDL_Init; `setAudioDevice(nullptr)` closes it again.
bool installMixerAudio(int bufferFrames = 512);
/// Output latency of one device buffer in seconds (frames ÷ rate), 0 before installMixerAudio.
double mixerOutputLatency();

}  // namespace engine
