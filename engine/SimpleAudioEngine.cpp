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
    AudioDevice* out = getAudioDevice();
    if (!out) return;
    stopBackgroundMusic();
    std::string full = FileUtils::getInstance().fullPathForFilename(filePath);
    if (full.empty()) return;
    AudioPlayOptions options;
    options.loop = loop;
    options.volume = musicVolume_;
    options.music = true;
    musicVoice_ = out->play(full, options);
}

void SimpleAudioEngine::stopBackgroundMusic() {
    if (musicVoice_ >= 0 && getAudioDevice()) getAudioDevice()->stop(musicVoice_);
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

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    if (musicVoice_ >= 0 && getAudioDevice()) getAudioDevice()->setVolume(musicVoice_, musicVolume_);
}

void SimpleAudioEngine::preloadEffect(const std::string& filePath) {
    std::string full = FileUtils::getInstance().fullPathForFilename(filePath);
    if (!full.empty() && getAudioDevice()) getAudioDevice()->preload(full);
}

int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float, float pan, float gain) {
    AudioDevice* out = getAudioDevice();
    if (!out) return -1;
    std::erase_if(effects_,
                  [out](const auto& entry) { return out->state(entry.first) == AudioState::Error; });
    std::string full = FileUtils::getInstance().fullPathForFilename(filePath);
    // Effects stay decoded after their first play, so a repeated hit never decodes again.
    if (full.empty() || !out->preload(full)) return -1;
    gain = std::clamp(gain, 0.f, 1.f);
    AudioPlayOptions options;
    options.loop = loop;
    options.volume = gain * effectsVolume_;
    options.pan = std::clamp(pan, -1.f, 1.f);
    int voice = out->play(full, options);
    if (voice >= 0) effects_[voice] = {gain};
    return voice;
}

void SimpleAudioEngine::stopEffect(int effectId) {
    if (effects_.erase(effectId) && getAudioDevice()) getAudioDevice()->stop(effectId);
}

void SimpleAudioEngine::stopAllEffects() {
    if (getAudioDevice())
        for (auto& [id, effect] : effects_) getAudioDevice()->stop(id);
    effects_.clear();
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    if (!getAudioDevice()) return;
    for (auto& [id, effect] : effects_) getAudioDevice()->setVolume(id, effect.gain * effectsVolume_);
}

void SimpleAudioEngine::end() {
    if (getAudioDevice()) {
        stopBackgroundMusic();
        stopAllEffects();
    }
    musicVoice_ = -1;
    effects_.clear();
}

}  // namespace engine
