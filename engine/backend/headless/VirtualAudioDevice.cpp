#include "engine/backend/headless/VirtualAudioDevice.h"

#include <sndfile.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/MainThreadQueue.h"

namespace engine {

namespace {

class VirtualAudioDevice : public AudioDevice {
  public:
    explicit VirtualAudioDevice(std::function<double()> clock) : clock_(std::move(clock)) {
        hook_ = MainThreadQueue::getInstance().addFrameHook([this](double) { tick(); });
    }
    ~VirtualAudioDevice() override { MainThreadQueue::getInstance().removeFrameHook(hook_); }

    bool preload(const std::string& path) override {
        if (durationOf(path) < 0) return false;
        preloaded_.insert(path);
        return true;
    }

    int play(const std::string& path, const AudioPlayOptions& options) override {
        double length = durationOf(path);
        if (length < 0) return -1;
        // The music stream is shared as on the real device: the simple player's music takes it
        // from whoever holds it; an id-based play takes it only when it is free.
        const bool streamFree = !find(streamOwner_);
        const bool stream = options.music || (options.mayStream && streamFree && !preloaded_.count(path));
        if (stream && !streamFree) voices_.erase(streamOwner_);
        Voice voice{length, options.loop, options.startPaused, 0.0, clock_()};
        voices_[nextId_] = voice;
        if (stream) streamOwner_ = nextId_;
        return nextId_++;
    }

    void pause(int id) override {
        Voice* voice = find(id);
        if (!voice || voice->paused) return;
        voice->offset = rawPosition(*voice);
        voice->paused = true;
    }

    void resume(int id) override {
        Voice* voice = find(id);
        if (!voice || !voice->paused) return;
        voice->anchor = clock_();
        voice->paused = false;
    }

    void stop(int id) override { voices_.erase(id); }
    void stopAll() override { voices_.clear(); }

    AudioState state(int id) const override {
        const Voice* voice = find(id);
        if (!voice || ended(*voice)) return AudioState::Error;
        return voice->paused ? AudioState::Paused : AudioState::Playing;
    }

    double position(int id) const override {
        const Voice* voice = find(id);
        if (!voice) return -1.0;
        double at = rawPosition(*voice);
        if (voice->loop) return voice->length > 0 ? std::fmod(at, voice->length) : 0.0;
        return std::min(at, voice->length);
    }

    bool seek(int id, double seconds) override {
        Voice* voice = find(id);
        if (!voice || seconds < 0 || seconds > voice->length) return false;
        voice->offset = seconds;
        voice->anchor = clock_();
        return true;
    }

    double duration(int id) const override {
        const Voice* voice = find(id);
        return voice ? voice->length : -1.0;
    }

    void setVolume(int, float) override {}
    void setFinishHandler(std::function<void(int)> handler) override { onFinish_ = std::move(handler); }

  private:
    struct Voice {
        double length;
        bool loop;
        bool paused;
        double offset;  ///< position at `anchor`
        double anchor;  ///< clock time of the last start, resume or seek
    };

    Voice* find(int id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }
    const Voice* find(int id) const { return const_cast<VirtualAudioDevice*>(this)->find(id); }

    double rawPosition(const Voice& voice) const {
        return voice.paused ? voice.offset : voice.offset + (clock_() - voice.anchor);
    }
    bool ended(const Voice& voice) const { return !voice.loop && rawPosition(voice) >= voice.length; }

    double durationOf(const std::string& path) {
        auto it = durations_.find(path);
        if (it != durations_.end()) return it->second;
        double length = readSoundDuration(path);
        if (length >= 0) durations_[path] = length;
        return length;
    }

    // Ended voices are removed before their handlers run, since a handler may start new plays.
    void tick() {
        std::vector<int> finished;
        for (const auto& [id, voice] : voices_)
            if (ended(voice)) finished.push_back(id);
        for (int id : finished) voices_.erase(id);
        for (int id : finished)
            if (onFinish_) onFinish_(id);
    }

    std::function<double()> clock_;
    std::function<void(int)> onFinish_;
    std::map<int, Voice> voices_;
    std::map<std::string, double> durations_;
    std::set<std::string> preloaded_;
    int nextId_ = 0;
    int streamOwner_ = -1;  ///< voice holding the music stream; ids are never reused
    int hook_ = 0;
};

}  // namespace

double readSoundDuration(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return -1.0;
    sf_count_t frames = info.frames;
    // Some streams do not state their length; count the decoded frames then.
    if (frames <= 0 || frames == SF_COUNT_MAX) {
        std::vector<float> buffer(4096 * std::max(info.channels, 1));
        frames = 0;
        for (sf_count_t n; (n = sf_readf_float(file, buffer.data(), 4096)) > 0;) frames += n;
    }
    sf_close(file);
    if (info.samplerate <= 0) return -1.0;
    return static_cast<double>(frames) / info.samplerate;
}

void installVirtualAudio(std::function<double()> clock) {
    setAudioDevice(std::make_unique<VirtualAudioDevice>(std::move(clock)));
}

}  // namespace engine
