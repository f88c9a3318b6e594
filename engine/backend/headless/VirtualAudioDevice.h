#pragma once
// The headless sound output: no samples are mixed, but every voice knows its file's real duration
// and moves on with the virtual clock at its speed, so a play ends when its music would end.

#include <functional>
#include <memory>
#include <string>

#include "engine/AudioDevice.h"

namespace engine {

/// Creates the virtual device over `clock` (seconds, normally the headless back end's virtual
/// clock), installs it for both players and registers its per-frame tick with MainThreadQueue.
/// With a `recording` path, everything played is also kept for `writeVirtualAudioRecording`.
void installVirtualAudio(std::function<double()> clock, std::string recording = {});
/// Test knobs of the installed virtual device, set before the voices they concern start: its sample
/// clock runs `ppm` millionths fast (slow when negative) against the virtual clock, and a sample
/// is heard `seconds` after it is handed over (its output latency).
void setVirtualAudioDrift(double ppm);
void setVirtualAudioLatency(double seconds);
/// Mixes what the installed virtual device played from clock time 0 until now, at the positions
/// and volumes it played at, into its recording's WAV file. False when no recording virtual device
/// is installed or the file cannot be written.
bool writeVirtualAudioRecording();
/// Length of a sound file (OGG, MP3, WAV) in seconds from its decoded sample count; −1 when it
/// cannot be read.
double readSoundDuration(const std::string& path);

}  // namespace engine
