#pragma once
// The id-based player: every play returns an id that is paused, resumed, sought, queried and
// stopped by id; a finish call-back per id runs on the main thread when the play ends by itself.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/AudioDevice.h"

namespace engine {

class AudioEngine {
  public:
    static constexpr int INVALID_AUDIO_ID = -1;
    using FinishCallback = std::function<void(int audioId, const std::string& filePath)>;

    /// Plays `filePath` (resolved through FileUtils) at `volume` (0 to 1); returns the id or −1
    /// when the file cannot be played or no audio device is installed.
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.f,
                      bool startPaused = false);
    static void pause(int audioId);
    static void resume(int audioId);
    /// Stops one play; its finish call-back is dropped.
    static void stop(int audioId);
    static void stopAll();
    /// `Error` for an id that has ended or never existed.
    static AudioState getState(int audioId);
    /// Seconds from the start of the file; −1 for an unknown id.
    static float getCurrentTime(int audioId);
    /// Seconds of the play being heard now (see AudioDevice::heardPosition); empty when unknown.
    static std::optional<double> getHeardTime(int audioId);
    /// Seeks to `seconds`; false when out of range or unknown.
    static bool setCurrentTime(int audioId, float seconds);
    /// Length of the file in seconds; −1 when unknown.
    static float getDuration(int audioId);
    static void setVolume(int audioId, float volume);
    static float getVolume(int audioId);
    /// Time-stretches the play (see AudioDevice::setSpeed); false for an unknown id or a speed
    /// outside AudioDevice::kMinSpeed to kMaxSpeed.
    static bool setSpeed(int audioId, double speed);
    /// Replaces the call-back of `audioId`; it runs once on the main thread when the play ends
    /// without being stopped.
    static void setFinishCallback(int audioId, FinishCallback callback);
    /// Decodes a file ahead of its first play; false when it cannot be decoded.
    static bool preload(const std::string& filePath);
    /// Stops everything and forgets every id; used when the device is replaced.
    static void end();
};

}  // namespace engine
