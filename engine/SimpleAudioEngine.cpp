/*
 * Plays one music voice and a list of effect voices on the shared audio device, turning file names
 * into full paths first. The device is fetched anew in each call and may be null; playback is then
 * skipped, though volumes are still stored for later. Both ways of starting music go through one
 * routine that replaces the old voice. Effects are decoded before they play, and each voice is
 * kept with its own gain so that later volume changes can be worked out again.
 */
#include "engine/SimpleAudioEngine.h"

#include <algorithm>

#include "engine/AudioDevice.h"
#include "engine/FileUtils.h"

namespace engine {

SimpleAudioEngine& SimpleAudioEngine::getInstance() {
    static SimpleAudioEngine instance;
    return instance;
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop) {
    startMusic(filePath, loop, false);
}

// A kept voice also keeps its loop setting, while a newly started one does not loop.
void SimpleAudioEngine::playBackgroundMusicFrom(const std::string& filePath, double seconds) {
    AudioDevice* out = getAudioDevice();
    // The same music still there is moved, keeping its speed and what it has decoded.
    const bool kept = out && musicVoice_ >= 0 && musicFile_ == filePath &&
                      out->state(musicVoice_) != AudioState::Error;
    // Paused until it stands at its place, so that its beginning is never heard.
    if (kept)
        out->pause(musicVoice_);
    else
        out = startMusic(filePath, false, true);
    if (!out) return;
    out->seek(musicVoice_, seconds);
    out->resume(musicVoice_);
}

AudioDevice* SimpleAudioEngine::startMusic(const std::string& filePath, bool loop, bool paused) {
    AudioDevice* out = getAudioDevice();
    if (!out) return nullptr;
    // The old music stops before the look-up, so a file that is not found leaves silence.
    stopBackgroundMusic();
    std::string full = FileUtils::getInstance().fullPathForFilename(filePath);
    if (full.empty()) return nullptr;
    AudioPlayOptions options;
    options.loop = loop;
    options.volume = musicVolume_;
    options.music = true;
    options.startPaused = paused;
    musicVoice_ = out->play(full, options);
    // The name as the caller gave it, not the resolved path, because playBackgroundMusicFrom
    // compares it with its own argument.
    musicFile_ = filePath;
    return musicVoice_ < 0 ? nullptr : out;
}

void SimpleAudioEngine::stopBackgroundMusic() {
    if (musicVoice_ >= 0 && getAudioDevice()) getAudioDevice()->stop(musicVoice_);
    // Reset even without a device; musicFile_ may stay, as it is only compared while musicVoice_
    // is 0 or more.
    musicVoice_ = -1;
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (musicVoice_ >= 0 && getAudioDevice()) getAudioDevice()->pause(musicVoice_);
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (musicVoice_ >= 0 && getAudioDevice()) getAudioDevice()->resume(musicVoice_);
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    return musicVoice_ >= 0 && getAudioDevice() &&
           getAudioDevice()->state(musicVoice_) == AudioState::Playing;
}

std::optional<double> SimpleAudioEngine::getBackgroundMusicHeardTime() const {
    if (musicVoice_ < 0 || !getAudioDevice()) return std::nullopt;
    return getAudioDevice()->heardPosition(musicVoice_);
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    if (musicVoice_ >= 0 && getAudioDevice()) getAudioDevice()->setVolume(musicVoice_, musicVolume_);
}

bool SimpleAudioEngine::setBackgroundMusicSpeed(double speed) {
    return musicVoice_ >= 0 && getAudioDevice() && getAudioDevice()->setSpeed(musicVoice_, speed);
}

void SimpleAudioEngine::preloadEffect(const std::string& filePath) {
    std::string full = FileUtils::getInstance().fullPathForFilename(filePath);
    if (!full.empty() && getAudioDevice()) getAudioDevice()->preload(full);
}

int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float, float pan, float gain) {
    AudioDevice* out = getAudioDevice();
    if (!out) return -1;
    // Voices in the Error state are dropped here, at the next play, so the list does not grow with
    // every effect played.
    std::erase_if(effects_,
                  [out](const auto& entry) { return out->state(entry.first) == AudioState::Error; });
    // The reference points into effectPaths_ and holds only until the next effectPath call, which
    // may clear or reallocate the vector.
    const std::string& full = effectPath(filePath);
    // Effects stay decoded after their first play, so a repeated hit never decodes again.
    if (full.empty() || !out->preload(full)) return -1;
    gain = std::clamp(gain, 0.f, 1.f);
    AudioPlayOptions options;
    options.loop = loop;
    // A gain of 0.5 at an effects volume of 0.4 plays at 0.2; the list stores the 0.5.
    options.volume = gain * effectsVolume_;
    options.pan = std::clamp(pan, -1.f, 1.f);
    int voice = out->play(full, options);
    if (voice >= 0) {
        // A voice number already listed takes the new gain, so each voice has one entry.
        auto known = std::find_if(effects_.begin(), effects_.end(),
                                  [voice](const auto& entry) { return entry.first == voice; });
        if (known != effects_.end())
            known->second = {gain};
        else
            effects_.push_back({voice, {gain}});
    }
    return voice;
}

const std::string& SimpleAudioEngine::effectPath(const std::string& name) {
    const FileUtils& files = FileUtils::getInstance();
    if (effectPathsFor_ != files.getSearchPaths()) {
        effectPaths_.clear();
        effectPathsFor_ = files.getSearchPaths();
    }
    for (const auto& [known, full] : effectPaths_)
        if (known == name) return full;
    std::string full = files.fullPathForFilename(name);
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    // A file that is not there yet may come; only found ones are remembered.
    if (full.empty()) return none;
    effectPaths_.emplace_back(name, std::move(full));
    return effectPaths_.back().second;
}

// Only ids still in effects_ reach the device, so -1 or an id stopped before does nothing.
void SimpleAudioEngine::stopEffect(int effectId) {
    const size_t erased =
        std::erase_if(effects_, [effectId](const auto& entry) { return entry.first == effectId; });
    if (erased && getAudioDevice()) getAudioDevice()->stop(effectId);
}

void SimpleAudioEngine::stopAllEffects() {
    if (getAudioDevice())
        for (auto& [id, effect] : effects_) getAudioDevice()->stop(id);
    effects_.clear();
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    if (!getAudioDevice()) return;
    // Worked out from the stored gain, not the current loudness, so going to 0 and back to 1
    // restores each effect's level.
    for (auto& [id, effect] : effects_) getAudioDevice()->setVolume(id, effect.gain * effectsVolume_);
}

void SimpleAudioEngine::end() {
    if (getAudioDevice()) {
        stopBackgroundMusic();
        stopAllEffects();
    }
    // Without a device the stop calls above are skipped, so the ids are cleared here; volumes and
    // remembered paths stay.
    musicVoice_ = -1;
    effects_.clear();
}

}  // namespace engine
