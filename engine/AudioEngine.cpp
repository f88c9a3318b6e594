/*
 * Keeps a table of the plays started through play2d, keyed by the voice id the device returned,
 * and forwards a request to the device only when its id is in that table. An entry leaves when its
 * voice is stopped, when the device reports its end, or when the whole player is ended; from then
 * on the id counts as unknown. Entries are added only with a device installed, and replacing the
 * device empties the table first, so finding an id also proves that there is a device to call.
 */
#include "engine/AudioEngine.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/MainThreadQueue.h"
#include "engine/SimpleAudioEngine.h"

namespace engine {

namespace {

struct Play {
    std::string path;
    float volume;
    AudioEngine::FinishCallback callback;
};

std::unique_ptr<AudioDevice>& device() {
    // The queue must outlive the device, which unregisters its frame hook when destroyed at exit.
    MainThreadQueue::getInstance();
    static std::unique_ptr<AudioDevice> instance;
    return instance;
}

std::map<int, Play>& plays() {
    static std::map<int, Play> instance;
    return instance;
}

// The device reports ends for every voice it plays, so an id that is not in this table is ignored.
void onVoiceFinished(int voice) {
    auto it = plays().find(voice);
    if (it == plays().end()) return;
    // Erased before the call so that the call-back may start the same file again.
    Play play = std::move(it->second);
    plays().erase(it);
    if (play.callback) play.callback(voice, play.path);
}

}  // namespace

// The players are ended while the old device is still installed, because AudioEngine::end stops
// its voices through it. The assignment then destroys the old device, and the finish handler has
// to be set again on each new one.
void setAudioDevice(std::unique_ptr<AudioDevice> next) {
    AudioEngine::end();
    SimpleAudioEngine::getInstance().end();
    device() = std::move(next);
    if (device()) device()->setFinishHandler(onVoiceFinished);
}

AudioDevice* getAudioDevice() {
    return device().get();
}

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume, bool startPaused) {
    AudioDevice* out = getAudioDevice();
    std::string full = FileUtils::getInstance().fullPathForFilename(filePath);
    if (!out || full.empty()) return INVALID_AUDIO_ID;
    // Clamped once for both the device and the table, so that getVolume reports what was sent: 1.7
    // is played and remembered as 1.
    volume = std::clamp(volume, 0.f, 1.f);
    AudioPlayOptions options;
    options.loop = loop;
    options.volume = volume;
    options.startPaused = startPaused;
    options.mayStream = true;
    int voice = out->play(full, options);
    if (voice < 0) return INVALID_AUDIO_ID;
    // The path is kept as the caller gave it, not as resolved, and is what the finish call-back
    // receives.
    plays()[voice] = {filePath, volume, {}};
    return voice;
}

void AudioEngine::pause(int audioId) {
    if (plays().count(audioId)) getAudioDevice()->pause(audioId);
}

void AudioEngine::resume(int audioId) {
    if (plays().count(audioId)) getAudioDevice()->resume(audioId);
}

void AudioEngine::stop(int audioId) {
    // The entry goes first, so an end reported for this voice from here on finds nothing and runs
    // no call-back.
    if (!plays().erase(audioId)) return;
    getAudioDevice()->stop(audioId);
}

void AudioEngine::stopAll() {
    // Only this player's voices: drum effects of the simple player keep sounding.
    auto stopped = std::move(plays());
    plays().clear();
    // Walks a local map, so a change to the table during these calls cannot disturb the loop.
    for (auto& [id, play] : stopped) getAudioDevice()->stop(id);
}

AudioState AudioEngine::getState(int audioId) {
    if (!plays().count(audioId)) return AudioState::Error;
    return getAudioDevice()->state(audioId);
}

float AudioEngine::getCurrentTime(int audioId) {
    if (!plays().count(audioId)) return -1.f;
    return static_cast<float>(getAudioDevice()->position(audioId));
}

std::optional<double> AudioEngine::getHeardTime(int audioId) {
    if (!plays().count(audioId)) return std::nullopt;
    return getAudioDevice()->heardPosition(audioId);
}

bool AudioEngine::setCurrentTime(int audioId, float seconds) {
    if (!plays().count(audioId)) return false;
    return getAudioDevice()->seek(audioId, seconds);
}

float AudioEngine::getDuration(int audioId) {
    if (!plays().count(audioId)) return -1.f;
    return static_cast<float>(getAudioDevice()->duration(audioId));
}

void AudioEngine::setVolume(int audioId, float volume) {
    auto it = plays().find(audioId);
    if (it == plays().end()) return;
    it->second.volume = std::clamp(volume, 0.f, 1.f);
    getAudioDevice()->setVolume(audioId, it->second.volume);
}

// An unknown id gives 0, the same answer as a play that is muted.
float AudioEngine::getVolume(int audioId) {
    auto it = plays().find(audioId);
    return it == plays().end() ? 0.f : it->second.volume;
}

bool AudioEngine::setSpeed(int audioId, double speed) {
    return plays().count(audioId) && getAudioDevice()->setSpeed(audioId, speed);
}

// Has no effect once the play has ended, so it belongs right after play2d.
void AudioEngine::setFinishCallback(int audioId, FinishCallback callback) {
    auto it = plays().find(audioId);
    if (it != plays().end()) it->second.callback = std::move(callback);
}

bool AudioEngine::preload(const std::string& filePath) {
    std::string full = FileUtils::getInstance().fullPathForFilename(filePath);
    return getAudioDevice() && !full.empty() && getAudioDevice()->preload(full);
}

void AudioEngine::end() {
    if (getAudioDevice()) stopAll();
    plays().clear();
}

}  // namespace engine
