#include "engine/backend/headless/VirtualAudioDevice.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/backend/common/StretchedFeed.h"
#include "engine/backend/headless/AudioRecording.h"

namespace engine {

namespace {

class VirtualAudioDevice;
// The device constructed last; it lets `writeVirtualAudioRecording` reach the recording from
// outside the class.
VirtualAudioDevice* current = nullptr;

class VirtualAudioDevice : public AudioDevice {
  public:
    VirtualAudioDevice(std::function<double()> clock, std::string recording)
        : clock_(std::move(clock)), recordingPath_(std::move(recording)) {
        // The hook captures `this`, so the destructor has to remove it.
        hook_ = MainThreadQueue::getInstance().addFrameHook([this](double) { tick(); });
        current = this;
    }
    ~VirtualAudioDevice() override {
        MainThreadQueue::getInstance().removeFrameHook(hook_);
        // A replacement may be constructed before the old device is destroyed; `current` then
        // already points to the new one and must stay.
        if (current == this) current = nullptr;
    }

    // Mixes up to the present clock time. Voices still playing have open segments, which `write`
    // carries on to that point.
    bool writeRecording() {
        if (recordingPath_.empty()) return false;
        return recording_.write(recordingPath_, clock_());
    }

    // Besides checking that the file can be read, this marks the sound so that `play` keeps it off
    // the stream unless it is started as music.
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
        // `streamOwner_` may name a voice that is long gone; `find` then gives null and the stream
        // counts as free, so nobody has to reset it.
        const bool stream = options.music || (options.mayStream && streamFree && !preloaded_.count(path));
        // The displaced voice goes without a call to the finish handler.
        if (stream && !streamFree) erase(streamOwner_);
        Voice voice{path, length,   options.loop,   options.startPaused,
                    0.0,  clock_(), options.volume, options.pan};
        // Has to come before the copy into the map, or the stored voice would lack its segment
        // index and could not end the segment.
        if (!voice.paused) record(voice);
        voices_[nextId_] = voice;
        if (stream) streamOwner_ = nextId_;
        return nextId_++;
    }

    void pause(int id) override {
        Voice* voice = find(id);
        if (!voice || voice->paused) return;
        // Read before `paused` is set, since a paused voice reports its stored offset alone.
        voice->offset = rawPosition(*voice);
        voice->paused = true;
        endRecord(*voice);
    }

    void resume(int id) override {
        Voice* voice = find(id);
        if (!voice || !voice->paused) return;
        voice->anchor = clock_();
        voice->speedBefore = voice->speed;
        voice->paused = false;
        record(*voice);
    }

    void stop(int id) override { erase(id); }
    void stopAll() override {
        while (!voices_.empty()) erase(voices_.begin()->first);
    }

    AudioState state(int id) const override {
        const Voice* voice = find(id);
        // A voice that has run out but still awaits `tick` already reports what a removed one
        // does.
        if (!voice || ended(*voice)) return AudioState::Error;
        return voice->paused ? AudioState::Paused : AudioState::Playing;
    }

    double position(int id) const override {
        const Voice* voice = find(id);
        if (!voice) return -1.0;
        double at = rawPosition(*voice);
        // The raw position of a looping voice keeps growing and is wrapped only here: 7.5 in a
        // 3-second sound gives 1.5. The length check avoids a remainder by zero.
        if (voice->loop) return voice->length > 0 ? std::fmod(at, voice->length) : 0.0;
        return std::min(at, voice->length);
    }

    std::optional<double> heardPosition(int id) const override {
        const Voice* voice = find(id);
        if (!voice || voice->paused || ended(*voice)) return std::nullopt;
        // Until one latency after a speed change, what is heard was played at the old speed.
        const double since = clock_() - voice->anchor - latency_;
        double at = voice->offset + since * rate_ * (since < 0 ? voice->speedBefore : voice->speed);
        if (voice->loop && voice->length > 0 && at > 0) at = std::fmod(at, voice->length);
        return at;
    }

    double outputLatency() const override { return latency_; }

    void setDrift(double ppm) { rate_ = 1.0 + ppm * 1e-6; }
    void setLatency(double seconds) { latency_ = std::max(seconds, 0.0); }

    bool seek(int id, double seconds) override {
        Voice* voice = find(id);
        if (!voice || seconds < 0 || seconds > voice->length) return false;
        endRecord(*voice);
        voice->offset = seconds;
        voice->anchor = clock_();
        voice->speedBefore = voice->speed;
        // The stretcher starts again from the new place.
        voice->lastSegment = -1;
        voice->stretching = voice->speed != 1.0;
        if (!voice->paused) record(*voice);
        return true;
    }

    double duration(int id) const override {
        const Voice* voice = find(id);
        return voice ? voice->length : -1.0;
    }

    void setVolume(int id, float volume) override {
        Voice* voice = find(id);
        if (!voice || voice->volume == volume) return;
        // The rest of the sound goes on from where it is, at the new volume.
        if (!voice->paused) {
            endRecord(*voice);
            voice->offset = rawPosition(*voice);
            voice->anchor = clock_();
            voice->speedBefore = voice->speed;
        }
        voice->volume = volume;
        if (!voice->paused) record(*voice);
    }
    bool setSpeed(int id, double speed) override {
        Voice* voice = find(id);
        if (!voice || !acceptsSpeed(speed)) return false;
        speed = std::clamp(speed, kMinSpeed, kMaxSpeed);
        if (voice->speed == speed) return true;
        if (!voice->paused) {
            endRecord(*voice);
            voice->offset = rawPosition(*voice);
            voice->anchor = clock_();
        }
        voice->speedBefore = voice->speed;
        voice->speed = speed;
        // Once stretched, the voice stays in its stretcher until a seek, so that going back to
        // speed 1 does not jump.
        voice->stretching = voice->stretching || speed != 1.0;
        if (!voice->paused) record(*voice);
        return true;
    }

    void setFinishHandler(std::function<void(int)> handler) override { onFinish_ = std::move(handler); }

  private:
    struct Voice {
        std::string path;
        double length;
        bool loop;
        bool paused;
        double offset;  ///< position at `anchor`
        double anchor;  ///< clock time of the last start, resume, seek or volume change
        float volume;
        float pan;
        double speed = 1.0;
        double speedBefore = 1.0;  ///< the speed before the last change, if `anchor` is that change
        bool stretching = false;   ///< played through a stretcher (set off a speed other than 1)
        int segment = -1;          ///< the recording's segment while playing, −1 when not recording
        int lastSegment = -1;      ///< the segment its stretcher played last, −1 after a seek
    };

    void record(Voice& voice) {
        if (recordingPath_.empty()) return;
        voice.segment = recording_.begin(voice.path, voice.anchor, voice.offset, voice.volume, voice.pan,
                                         voice.loop, voice.speed, voice.stretching ? voice.lastSegment : -1);
        if (voice.stretching) voice.lastSegment = voice.segment;
    }
    void endRecord(Voice& voice) {
        if (voice.segment >= 0) recording_.end(voice.segment, clock_());
        voice.segment = -1;
    }
    void erase(int id) {
        if (Voice* voice = find(id)) endRecord(*voice);
        voices_.erase(id);
    }

    Voice* find(int id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }
    const Voice* find(int id) const { return const_cast<VirtualAudioDevice*>(this)->find(id); }

    double rawPosition(const Voice& voice) const {
        return voice.paused ? voice.offset : voice.offset + (clock_() - voice.anchor) * rate_ * voice.speed;
    }
    bool ended(const Voice& voice) const { return !voice.loop && rawPosition(voice) >= voice.length; }

    // Only successful reads are remembered; a file that failed is tried again next time.
    double durationOf(const std::string& path) {
        auto it = durations_.find(path);
        if (it != durations_.end()) return it->second;
        double length = readSoundDuration(path);
        if (length >= 0) durations_[path] = length;
        return length;
    }

    // Ended voices are removed before their handlers run, since a handler may start new plays.
    void tick() {
        // Ids are gathered first because erasing inside the loop over `voices_` would invalidate
        // its iterator.
        std::vector<int> finished;
        for (const auto& [id, voice] : voices_)
            if (ended(voice)) finished.push_back(id);
        // The segment can stay open: only voices that do not loop get here, and `write` stops
        // those at the end of their sound.
        for (int id : finished) voices_.erase(id);
        for (int id : finished)
            if (onFinish_) onFinish_(id);
    }

    std::function<double()> clock_;
    /// Samples played per second of the clock, as a share of the nominal rate.
    double rate_ = 1.0;
    double latency_ = 0.0;
    std::function<void(int)> onFinish_;
    std::map<int, Voice> voices_;
    std::map<std::string, double> durations_;
    std::set<std::string> preloaded_;
    int nextId_ = 0;
    int streamOwner_ = -1;  ///< voice holding the music stream; ids are never reused
    int hook_ = 0;
    std::string recordingPath_;
    AudioRecording recording_;
};

}  // namespace

// Length in seconds, or −1 when the file cannot be opened or has no usable rate; 66150 frames at
// 44100 Hz give 1.5.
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

void installVirtualAudio(std::function<double()> clock, std::string recording) {
    setAudioDevice(std::make_unique<VirtualAudioDevice>(std::move(clock), std::move(recording)));
}

void setVirtualAudioDrift(double ppm) {
    if (current) current->setDrift(ppm);
}

void setVirtualAudioLatency(double seconds) {
    if (current) current->setLatency(seconds);
}

bool writeVirtualAudioRecording() {
    // False too when no virtual device exists.
    return current && current->writeRecording();
}

}  // namespace engine
