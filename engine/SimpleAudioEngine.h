#pragma once
// The simple player: one background-music channel and fire-and-forget effects decoded in memory.
// File names are resolved through FileUtils.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioDevice;

class SimpleAudioEngine {
  public:
    static SimpleAudioEngine& getInstance();

    /// Starts the music, replacing any music playing.
    void playBackgroundMusic(const std::string& filePath, bool loop = false);
    /// The same from `seconds` into the music; the music of the same file still playing or paused
    /// is moved there instead, at the speed it has.
    void playBackgroundMusicFrom(const std::string& filePath, double seconds);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// True while the music plays (false once a non-looping play has ended, or when paused).
    bool isBackgroundMusicPlaying() const;
    /// Seconds of the music being heard now (see AudioDevice::heardPosition); empty when unknown.
    std::optional<double> getBackgroundMusicHeardTime() const;
    /// 0 to 1; applies to the music playing now and later.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    /// Time-stretches the music playing now (see AudioDevice::setSpeed); the next music starts at
    /// speed 1. False when no music plays or the speed is outside AudioDevice::kMinSpeed to kMaxSpeed.
    bool setBackgroundMusicSpeed(double speed);

    /// Decodes an effect into memory so that it starts at once.
    void preloadEffect(const std::string& filePath);
    /// Plays an effect at `gain` × the effects volume (decoding and keeping it on first use); `pitch` is
    /// accepted for compatibility and must be 1 (other values play unchanged). Returns an id for stopEffect,
    /// or −1.
    int playEffect(const std::string& filePath, bool loop = false, float pitch = 1.f, float pan = 0.f,
                   float gain = 1.f);
    void stopEffect(int effectId);
    void stopAllEffects();
    /// 0 to 1; applies to effects playing now and later.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    /// Forgets the music and effect ids (when the device is replaced).
    void end();

  private:
    /// Starts `filePath` as the music; the device, or nullptr when it did not start.
    AudioDevice* startMusic(const std::string& filePath, bool loop, bool paused);
    SimpleAudioEngine() = default;
    struct Effect {
        float gain;  ///< the effect's own gain, before the effects volume
    };

    /// `name` resolved through FileUtils, remembered while the search paths stay the same: a
    /// drum sound played on every hit needs no file look-up.
    const std::string& effectPath(const std::string& name);

    int musicVoice_ = -1;
    std::string musicFile_;  ///< as `musicVoice_` was started with
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    std::vector<std::pair<int, Effect>> effects_;  ///< by voice; few play at once
    std::vector<std::pair<std::string, std::string>> effectPaths_;
    std::vector<std::string> effectPathsFor_;  ///< the search paths `effectPaths_` were found with
};

}  // namespace engine
