#pragma once
// The sound output a back end installs at start-up: the SDL2_mixer device, or the virtual device
// of the headless back end. The two players (AudioEngine, SimpleAudioEngine) are built over it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

enum class AudioState { Error = -1, Initial = 0, Playing = 1, Paused = 2 };

struct AudioPlayOptions {
    bool loop = false;
    /// 0 to 1.
    float volume = 1.f;
    bool startPaused = false;
    /// −1 left to 1 right.
    float pan = 0.f;
    /// True for the simple player's background music: it takes the one music stream, stopping the
    /// voice that held it. Other voices play from sounds decoded in memory, unless `mayStream`.
    bool music = false;
    /// The voice may take the music stream when no voice holds it and the sound was not preloaded,
    /// so that a long song starts without decoding the whole file first (the id-based player).
    bool mayStream = false;
};

class AudioDevice {
  public:
    /// The speeds a voice plays at (see setSpeed).
    static constexpr double kMinSpeed = 0.5;
    static constexpr double kMaxSpeed = 1.5;
    /// True for a speed from kMinSpeed to kMaxSpeed (allowing for sums of 0.05 steps).
    static bool acceptsSpeed(double speed) { return speed >= kMinSpeed - 1e-9 && speed <= kMaxSpeed + 1e-9; }

    virtual ~AudioDevice() = default;

    /// Decodes `path` (a full path; OGG, MP3 or WAV) into memory for instant starts. False when
    /// the file cannot be read or decoded.
    virtual bool preload(const std::string& path) = 0;
    /// Starts a voice; returns its id (≥ 0) or −1 on failure.
    virtual int play(const std::string& path, const AudioPlayOptions& options) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    /// Stops a voice without its finish handler.
    virtual void stop(int voice) = 0;
    virtual void stopAll() = 0;
    /// `Error` once the voice has ended or for an unknown id.
    virtual AudioState state(int voice) const = 0;
    /// Position in seconds from the start of the sound; −1 for an unknown voice.
    virtual double position(int voice) const = 0;
    /// Position in seconds of the voice's sample being heard now (at getMillis): what was handed to
    /// the device, less the output latency, moved on with the clock since the last hand-over.
    /// Below 0 until the first sample is heard. Empty for an unknown, paused or waiting voice, or
    /// when the device cannot tell.
    virtual std::optional<double> heardPosition(int voice) const {
        (void)voice;
        return std::nullopt;
    }
    /// Seconds from handing a sample to the device until it is heard.
    virtual double outputLatency() const { return 0.0; }
    /// Moves a voice to `seconds`; false when out of range or unknown.
    virtual bool seek(int voice, double seconds) = 0;
    /// Length of the voice's sound in seconds; −1 when unknown.
    virtual double duration(int voice) const = 0;
    virtual void setVolume(int voice, float volume) = 0;
    /// Plays the voice at `speed` times real time with its pitch kept (kMinSpeed to kMaxSpeed), from where it
    /// is now, playing or paused. Positions, seeks and the duration stay in the sound's seconds.
    /// False for an unknown voice or a speed out of range.
    virtual bool setSpeed(int voice, double speed) = 0;
    /// Called on the main thread with the id of each voice that played to its end (not for stops).
    virtual void setFinishHandler(std::function<void(int voice)> handler) = 0;
};

/// Installs the device used by both players (replacing and destroying the previous one); an empty
/// pointer removes it, after which every play fails.
void setAudioDevice(std::unique_ptr<AudioDevice> device);
/// The installed device or nullptr.
AudioDevice* getAudioDevice();

}  // namespace engine
