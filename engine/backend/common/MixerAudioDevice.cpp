#include "engine/backend/common/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/MainThreadQueue.h"
#include "engine/backend/common/StretchedFeed.h"

namespace engine {

namespace {

constexpr int kChannels = 64;
constexpr int kRate = 44100;

// Shared with SDL_mixer's audio thread: which voice owns each channel (−1 none), bytes the channel
// has mixed since its voice started, the voice on the music stream, and a generation that makes
// call-backs posted by a closed device harmless.
std::array<std::atomic<int>, kChannels> channelVoice;
std::array<std::atomic<long long>, kChannels> channelBytes;
std::atomic<int> musicVoice{-1};
std::atomic<unsigned> generation{0};
double latencySeconds = 0.0;

// What the post-mix hook saw of the last buffer handed to the device: frames handed since the
// device opened, the steady-clock instant of the hand-over and the buffer's length in frames.
struct Handed {
    long long frames = 0;
    double atMs = 0.0;
    int bufferFrames = 0;
};
std::mutex handedMutex;
Handed handed;
std::atomic<int> handedFrameBytes{4};
// The SDL device the mixer opened: locking it holds the audio thread between two buffers.
SDL_AudioDeviceID mixerDevice = 0;
constexpr SDL_AudioDeviceID kLastDeviceId = 16;

Handed lastHanded() {
    std::lock_guard lock(handedMutex);
    return handed;
}

// Runs on the audio thread once per device buffer, after everything was mixed into it.
void onHanded(void*, Uint8*, int length) {
    const double at = steadyMillis();
    const int frames = length / handedFrameBytes;
    std::lock_guard lock(handedMutex);
    handed.frames += frames;
    handed.bufferFrames = frames;
    handed.atMs = at;
}

class MixerAudioDevice;
MixerAudioDevice* current = nullptr;

void postEnded(int voice);

void onChannelDone(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    // Taking the owner out in one step means an end is posted at most once, and a channel that
    // halt() or the destructor has already disowned posts nothing.
    int voice = channelVoice[channel].exchange(-1);
    if (voice >= 0) postEnded(voice);
}

void onMusicDone() {
    int voice = musicVoice.exchange(-1);
    if (voice >= 0) postEnded(voice);
}

// Runs on the audio thread for every mixed block of a channel: counting the bytes gives the
// position of what has been mixed, with no drift against the device clock.
void countBytes(int channel, void*, int length, void*) {
    if (channel >= 0 && channel < kChannels) channelBytes[channel] += length;
}

// A voice played at another speed than 1: a mixer channel plays silence for ever and this feed
// writes the stretched sound over it, noting which position of the sound each block carries and
// at which device frame it will be handed over, for the heard position.
struct Feed {
    struct Mark {
        long long frame;
        double position;
        double speed;
    };
    Feed(std::shared_ptr<const std::vector<float>> sound, int rate, bool loop)
        : stretch(std::move(sound), rate, loop) {}

    void restart(double seconds) {
        std::lock_guard lock(mutex);
        stretch.seek(seconds);
        marks.clear();
        endPosted = false;
    }
    // The next block rendered is heard from device frame `frame` on (after a start or a resume).
    void heardFrom(long long frame) {
        std::lock_guard lock(mutex);
        marks.clear();
        marks.push_back({frame, stretch.position(), stretch.speed()});
    }

    std::mutex mutex;  ///< the audio thread renders, the main thread seeks, sets the speed and asks
    StretchedFeed stretch;
    std::deque<Mark> marks;  ///< the last blocks rendered, oldest first
    long long buffer = -1;   ///< device frame of the buffer being mixed
    long long piece = 0;     ///< frames of that buffer already rendered
    bool endPosted = false;
    std::vector<float> block;
};
constexpr size_t kMarks = 16;

// Runs on the audio thread for the channel's block (in the device's 16-bit stereo format), before
// its volume and panning are applied.
void renderFeed(int channel, void* stream, int length, void* data) {
    auto& feed = *static_cast<Feed*>(data);
    const int frames = length / 4;
    long long buffer = 0;
    {
        std::lock_guard lock(handedMutex);
        buffer = handed.frames;
    }
    std::lock_guard lock(feed.mutex);
    // A channel's block may come in two pieces when its silent chunk starts over.
    if (buffer != feed.buffer) {
        feed.buffer = buffer;
        feed.piece = 0;
    }
    feed.marks.push_back({buffer + feed.piece, feed.stretch.position(), feed.stretch.speed()});
    if (feed.marks.size() > kMarks) feed.marks.pop_front();
    feed.piece += frames;
    feed.block.resize(2 * frames);
    feed.stretch.read(feed.block.data(), frames);
    auto* out = static_cast<Sint16*>(stream);
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = static_cast<Sint16>(std::lround(std::clamp(feed.block[i], -1.f, 1.f) * 32767.f));
    if (feed.stretch.ended() && !feed.endPosted) {
        feed.endPosted = true;
        const int voice = channelVoice[channel].exchange(-1);
        if (voice >= 0) postEnded(voice);
    }
}

// One second of silence that a feed's channel loops.
Mix_Chunk* silence() {
    static std::vector<Uint8> bytes(kRate * 4, 0);
    static Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes.data(), static_cast<Uint32>(bytes.size()));
    return chunk;
}

// A decoded chunk in the device's 16-bit stereo format, as the stretcher's float frames.
std::shared_ptr<const std::vector<float>> floatFrames(const Mix_Chunk& chunk) {
    const auto* in = reinterpret_cast<const Sint16*>(chunk.abuf);
    auto out = std::make_shared<std::vector<float>>(chunk.alen / 2);
    for (size_t i = 0; i < out->size(); ++i) (*out)[i] = in[i] / 32768.f;
    return out;
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

class MixerAudioDevice : public AudioDevice {
  public:
    MixerAudioDevice(int frequency, int channels, int bytesPerSample)
        : bytesPerFrame_(channels * bytesPerSample),
          bytesPerSecond_(double(frequency) * channels * bytesPerSample),
          frequency_(frequency) {
        for (auto& owner : channelVoice) owner = -1;
        musicVoice = -1;
        current = this;
        Mix_ChannelFinished(onChannelDone);
        Mix_HookMusicFinished(onMusicDone);
        {
            std::lock_guard lock(handedMutex);
            handed = Handed{};
        }
        handedFrameBytes = bytesPerFrame_;
        Mix_SetPostMix(onHanded, nullptr);
    }

    ~MixerAudioDevice() override {
        ++generation;
        current = nullptr;
        for (auto& owner : channelVoice) owner = -1;
        musicVoice = -1;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_SetPostMix(nullptr, nullptr);
        voices_.clear();
        sounds_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        latencySeconds = 0.0;
    }

    bool preload(const std::string& path) override { return static_cast<bool>(sound(path, true)); }

    int play(const std::string& path, const AudioPlayOptions& options) override {
        Voice voice;
        voice.path = path;
        voice.music = options.music;
        voice.loop = options.loop;
        voice.volume = options.volume;
        voice.pan = options.pan;
        voice.paused = options.startPaused;
        const bool streamFree = !find(streamOwner_);
        voice.music = options.music || (options.mayStream && streamFree && !sounds_.count(path));
        if (voice.music) {
            voice.stream.reset(Mix_LoadMUS(path.c_str()));
            if (voice.stream) {
                voice.length = Mix_MusicDuration(voice.stream.get());
                if (!streamFree) stop(streamOwner_);
            } else if (options.music) {
                return -1;
            } else {
                voice.music = false;
            }
        }
        if (!voice.music) {
            voice.sound = sound(path, false);
            if (!voice.sound) return -1;
            voice.length = voice.sound->alen / bytesPerSecond_;
        }
        int id = nextId_++;
        if (voice.music) streamOwner_ = id;
        auto& placed = voices_[id] = std::move(voice);
        if (!placed.paused && !start(id, placed, 0.0)) {
            voices_.erase(id);
            return -1;
        }
        return id;
    }

    void pause(int id) override {
        Voice* voice = find(id);
        if (!voice || voice->paused) return;
        voice->paused = true;
        if (!voice->started) return;
        voice->anchorPosition = position(id);
        if (voice->music) {
            if (musicVoice == id) Mix_PauseMusic();
        } else if (channelVoice[voice->channel] == id) {
            Mix_Pause(voice->channel);
        }
    }

    void resume(int id) override {
        Voice* voice = find(id);
        if (!voice || !voice->paused) return;
        voice->paused = false;
        if (!voice->started) {
            if (!start(id, *voice, voice->offset)) voices_.erase(id);
        } else if (voice->music) {
            if (musicVoice == id) anchored(*voice, voice->anchorPosition, [] { Mix_ResumeMusic(); });
        } else if (channelVoice[voice->channel] == id) {
            anchored(*voice, voice->anchorPosition, [&] {
                Mix_Resume(voice->channel);
                if (voice->feed) voice->feed->heardFrom(lastHanded().frames);
            });
        }
    }

    void stop(int id) override {
        Voice* voice = find(id);
        if (!voice) return;
        halt(id, *voice);
        voices_.erase(id);
    }

    void stopAll() override {
        while (!voices_.empty()) stop(voices_.begin()->first);
    }

    AudioState state(int id) const override {
        const Voice* voice = find(id);
        if (!voice) return AudioState::Error;
        // The sound can be over before its posted end has run, and this reports it at once.
        // Looping voices are exempt, since voiceEnded starts looping sounds again.
        if (voice->started && !voice->loop && !owns(id, *voice)) return AudioState::Error;
        return voice->paused ? AudioState::Paused : AudioState::Playing;
    }

    double position(int id) const override {
        const Voice* voice = find(id);
        if (!voice) return -1.0;
        if (!voice->started) return voice->offset;
        if (!owns(id, *voice)) return voice->loop ? 0.0 : voice->length;
        if (voice->feed) {
            std::lock_guard lock(voice->feed->mutex);
            return voice->feed->stretch.position();
        }
        if (voice->music) {
            double at = Mix_GetMusicPosition(voice->stream.get());
            return at < 0 ? voice->offset : at;
        }
        double at = voice->offset + channelBytes[voice->channel] / bytesPerSecond_;
        if (voice->loop && voice->length > 0) at = std::fmod(at, voice->length);
        return std::min(at, voice->length);
    }

    std::optional<double> heardPosition(int id) const override {
        const Voice* voice = find(id);
        if (!voice || !voice->started || voice->paused || !owns(id, *voice)) return std::nullopt;
        const Handed last = lastHanded();
        if (last.frames == 0) return std::nullopt;
        // The last buffer began to be heard one latency after it was handed over; nothing after
        // its end can be heard before the next hand-over.
        const double rate = frequency_;
        const double sinceMs = steadyMillis() - last.atMs;
        const double frame =
            std::min(double(last.frames - last.bufferFrames) + (sinceMs * 0.001 - outputLatency()) * rate,
                     double(last.frames));
        double at = voice->anchorPosition + (frame - double(voice->anchorFrame)) / rate;
        if (voice->feed) {
            // From the last block rendered before the frame heard now (or the first one, before
            // the first is heard), at the speed it was stretched at.
            std::lock_guard lock(voice->feed->mutex);
            const auto& marks = voice->feed->marks;
            if (marks.empty()) return std::nullopt;
            auto mark = std::find_if(marks.rbegin(), marks.rend(),
                                     [&](const Feed::Mark& m) { return double(m.frame) <= frame; });
            const Feed::Mark& from = mark == marks.rend() ? marks.front() : *mark;
            at = from.position + (frame - double(from.frame)) * from.speed / rate;
        }
        if (voice->loop && voice->length > 0 && at > 0) at = std::fmod(at, voice->length);
        return at;
    }

    double outputLatency() const override {
        const int frames = lastHanded().bufferFrames;
        return frames > 0 ? double(frames) / frequency_ : latencySeconds;
    }

    bool seek(int id, double seconds) override {
        Voice* voice = find(id);
        if (!voice || seconds < 0 || (voice->length >= 0 && seconds > voice->length)) return false;
        if (voice->music && voice->started && owns(id, *voice)) {
            voice->offset = seconds;
            int result = -1;
            anchored(*voice, seconds, [&] { result = Mix_SetMusicPosition(seconds); });
            return result == 0;
        }
        halt(id, *voice);
        if (voice->feed && atSpeedOne(*voice->feed)) unstretch(id, *voice);
        voice->offset = seconds;
        if (!voice->paused && !start(id, *voice, seconds)) {
            voices_.erase(id);
            return false;
        }
        return true;
    }

    double duration(int id) const override {
        const Voice* voice = find(id);
        return voice ? voice->length : -1.0;
    }

    void setVolume(int id, float volume) override {
        Voice* voice = find(id);
        if (!voice) return;
        voice->volume = volume;
        if (!voice->started || !owns(id, *voice)) return;
        if (voice->music)
            Mix_VolumeMusic(mixVolume(volume));
        else
            Mix_Volume(voice->channel, mixVolume(volume));
    }

    bool setSpeed(int id, double speed) override {
        Voice* voice = find(id);
        if (!voice || !acceptsSpeed(speed)) return false;
        speed = std::clamp(speed, kMinSpeed, kMaxSpeed);
        if (voice->feed) {
            std::lock_guard lock(voice->feed->mutex);
            voice->feed->stretch.setSpeed(speed);
            return true;
        }
        if (speed == 1.0) return true;
        return stretch(id, *voice, speed);
    }

    void setFinishHandler(std::function<void(int)> handler) override { onFinish_ = std::move(handler); }

    void voiceEnded(int id) {
        Voice* voice = find(id);
        if (!voice) return;
        // The feed's channel plays silence until halted.
        if (voice->feed) halt(id, *voice);
        // A looping sound that was sought played its tail once; it carries on from the start.
        if (voice->loop && !voice->music && !voice->feed) {
            voice->started = false;
            if (start(id, *voice, 0.0)) return;
        }
        voices_.erase(id);
        if (onFinish_) onFinish_(id);
    }

  private:
    struct Voice {
        bool music = false;
        bool loop = false;
        bool paused = false;
        bool started = false;  ///< false while a start-paused or sought-while-paused voice waits
        float volume = 1.f;
        float pan = 0.f;
        double length = -1.0;
        double offset = 0.0;  ///< seconds where the current play began
        /// The voice's position at device frame `anchorFrame` (the first one mixed after its
        /// last start, resume or seek); while paused, where it paused.
        double anchorPosition = 0.0;
        long long anchorFrame = 0;
        int channel = -1;
        std::shared_ptr<Mix_Chunk> sound;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> tail;  ///< view into `sound` after a seek
        std::unique_ptr<Mix_Music, MusicDeleter> stream;
        std::string path;
        std::unique_ptr<Feed> feed;  ///< once stretched, until stopped
    };

    static int mixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

    Voice* find(int id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }
    const Voice* find(int id) const { return const_cast<MixerAudioDevice*>(this)->find(id); }

    bool owns(int id, const Voice& voice) const {
        return voice.music ? musicVoice == id : voice.channel >= 0 && channelVoice[voice.channel] == id;
    }

    std::shared_ptr<Mix_Chunk> sound(const std::string& path, bool keep) {
        auto it = sounds_.find(path);
        if (it != sounds_.end()) return it->second;
        std::shared_ptr<Mix_Chunk> decoded(Mix_LoadWAV(path.c_str()), ChunkDeleter{});
        // Only preloaded sounds stay cached; a long song played once is freed with its voice.
        if (decoded && keep) sounds_[path] = decoded;
        return decoded;
    }

    // Runs `change` with the audio thread held, so the next buffer the device is handed is the
    // first that `voice` is mixed into at `position`.
    template <typename F>
    static void anchored(Voice& voice, double position, F&& change) {
        SDL_LockAudioDevice(mixerDevice);
        change();
        {
            std::lock_guard lock(handedMutex);
            voice.anchorFrame = handed.frames;
        }
        voice.anchorPosition = position;
        SDL_UnlockAudioDevice(mixerDevice);
    }

    // Moves a voice played as it is onto a feed at `speed`, from the sample it would mix next.
    bool stretch(int id, Voice& voice, double speed) {
        std::shared_ptr<const std::vector<float>> frames;
        if (voice.sound) {
            frames = floatFrames(*voice.sound);
        } else {
            std::unique_ptr<Mix_Chunk, ChunkDeleter> decoded(Mix_LoadWAV(voice.path.c_str()));
            if (!decoded) return false;
            frames = floatFrames(*decoded);
        }
        auto feed = std::make_unique<Feed>(std::move(frames), frequency_, voice.loop);
        feed->stretch.setSpeed(speed);
        SDL_LockAudioDevice(mixerDevice);
        const bool playing = voice.started && !voice.paused && owns(id, voice);
        double from = voice.offset;
        if (voice.started) from = voice.paused ? voice.anchorPosition : nextMixed(voice);
        halt(id, voice);
        if (voice.music) {
            voice.music = false;
            voice.stream.reset();
            if (streamOwner_ == id) streamOwner_ = -1;
        }
        voice.feed = std::move(feed);
        voice.offset = from;
        voice.anchorPosition = from;
        const bool started = !playing || start(id, voice, from);
        if (playing && started) {
            // What is still on its way to be heard was played as it was.
            std::lock_guard lock(voice.feed->mutex);
            const long long before = 8 * std::max(lastHanded().bufferFrames, 512);
            voice.feed->marks.push_front(
                {voice.anchorFrame - before, from - double(before) / frequency_, 1.0});
        }
        SDL_UnlockAudioDevice(mixerDevice);
        if (!started) voices_.erase(id);
        return started;
    }

    static bool atSpeedOne(Feed& feed) {
        std::lock_guard lock(feed.mutex);
        return feed.stretch.speed() == 1.0;
    }

    // Sought at speed 1, a halted stretched voice plays as it is again: from memory when it was
    // decoded, else from the music stream when that is free.
    void unstretch(int id, Voice& voice) {
        voice.feed.reset();
        if (voice.sound) return;
        if (!find(streamOwner_)) {
            voice.stream.reset(Mix_LoadMUS(voice.path.c_str()));
            if (voice.stream) {
                voice.music = true;
                streamOwner_ = id;
                return;
            }
        }
        voice.sound = sound(voice.path, false);
    }

    // The position of the next sample the playing voice mixes, with the audio thread held.
    double nextMixed(const Voice& voice) const {
        if (voice.music) {
            std::lock_guard lock(handedMutex);
            return voice.anchorPosition + double(handed.frames - voice.anchorFrame) / frequency_;
        }
        return voice.offset + channelBytes[voice.channel] / bytesPerSecond_;
    }

    void halt(int id, Voice& voice) {
        if (voice.started && voice.feed && voice.channel >= 0) {
            // The channel stays the feed's until halted here, even after its voice ended.
            int expected = id;
            channelVoice[voice.channel].compare_exchange_strong(expected, -1);
            Mix_HaltChannel(voice.channel);
        } else if (voice.started) {
            if (voice.music) {
                int expected = id;
                if (musicVoice.compare_exchange_strong(expected, -1)) Mix_HaltMusic();
            } else if (voice.channel >= 0) {
                int expected = id;
                if (channelVoice[voice.channel].compare_exchange_strong(expected, -1))
                    Mix_HaltChannel(voice.channel);
            }
        }
        voice.started = false;
        voice.tail.reset();
    }

    bool start(int id, Voice& voice, double from) {
        voice.offset = from;
        if (voice.music) {
            musicVoice = id;
            Mix_VolumeMusic(mixVolume(voice.volume));
            int result = -1;
            anchored(voice, from,
                     [&] { result = Mix_FadeInMusicPos(voice.stream.get(), voice.loop ? -1 : 1, 0, from); });
            if (result != 0) {
                musicVoice = -1;
                return false;
            }
            voice.started = true;
            return true;
        }
        int channel = freeChannel();
        if (channel < 0) return false;
        if (voice.feed) return startFeed(id, voice, channel, from);
        Mix_Chunk* chunk = voice.sound.get();
        int loops = voice.loop ? -1 : 0;
        Uint32 skip = 0;
        if (from > 0) {
            skip = static_cast<Uint32>(from * bytesPerSecond_) / bytesPerFrame_ * bytesPerFrame_;
            skip = std::min(skip, chunk->alen);
            voice.tail.reset(Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip));
            if (!voice.tail) return false;
            chunk = voice.tail.get();
            loops = 0;
        }
        channelBytes[channel] = 0;
        Mix_RegisterEffect(channel, countBytes, nullptr, nullptr);
        placeChannel(voice, channel);
        channelVoice[channel] = id;
        voice.channel = channel;
        voice.started = true;
        int played = -1;
        anchored(voice, skip / bytesPerSecond_, [&] { played = Mix_PlayChannel(channel, chunk, loops); });
        if (played < 0) {
            channelVoice[channel] = -1;
            Mix_UnregisterAllEffects(channel);
            voice.started = false;
            return false;
        }
        return true;
    }

    void placeChannel(const Voice& voice, int channel) {
        Mix_Volume(channel, mixVolume(voice.volume));
        if (voice.pan == 0.f) {
            // Full volume on both sides also takes the panning effect off the channel.
            Mix_SetPanning(channel, 255, 255);
        } else {
            const auto right = static_cast<Uint8>(std::lround(127.5f * (1.f + voice.pan)));
            Mix_SetPanning(channel, static_cast<Uint8>(255 - right), right);
        }
    }

    bool startFeed(int id, Voice& voice, int channel, double from) {
        voice.feed->restart(from);
        // Registered first, so that the volume and panning apply to the stretched sound.
        Mix_RegisterEffect(channel, renderFeed, nullptr, voice.feed.get());
        placeChannel(voice, channel);
        channelVoice[channel] = id;
        voice.channel = channel;
        voice.started = true;
        int played = -1;
        anchored(voice, from, [&] {
            played = Mix_PlayChannel(channel, silence(), -1);
            voice.feed->heardFrom(lastHanded().frames);
        });
        if (played < 0) {
            channelVoice[channel] = -1;
            Mix_UnregisterAllEffects(channel);
            voice.started = false;
            return false;
        }
        return true;
    }

    int freeChannel() const {
        for (int channel = 0; channel < kChannels; ++channel)
            if (channelVoice[channel] == -1 && !Mix_Playing(channel)) return channel;
        return -1;
    }

    int bytesPerFrame_;
    double bytesPerSecond_;
    int frequency_;
    std::map<int, Voice> voices_;
    std::map<std::string, std::shared_ptr<Mix_Chunk>> sounds_;
    std::function<void(int)> onFinish_;
    int nextId_ = 0;
    int streamOwner_ = -1;  ///< voice holding the music stream, started or waiting; ids are never reused
};

void postEnded(int voice) {
    // Voice ids start at 0 again with each device, so an end queued by a closed one could name a
    // voice of the next. The generation read here, and compared on delivery, tells them apart.
    unsigned posted = generation.load();
    MainThreadQueue::getInstance().post([voice, posted] {
        if (current && generation == posted) current->voiceEnded(voice);
    });
}

}  // namespace

bool installMixerAudio(int bufferFrames) {
    // A previous device (even another mixer) must close before the audio device opens again.
    setAudioDevice(nullptr);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // SDL_mixer does not say which device it opened: it is the one that was closed before.
    std::array<bool, kLastDeviceId + 1> open{};
    for (SDL_AudioDeviceID id = 1; id <= kLastDeviceId; ++id)
        open[id] = SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED;
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, bufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    mixerDevice = 0;
    for (SDL_AudioDeviceID id = 1; id <= kLastDeviceId && !mixerDevice; ++id)
        if (!open[id] && SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) mixerDevice = id;
    Mix_AllocateChannels(kChannels);
    latencySeconds = double(bufferFrames) / frequency;
    setAudioDevice(std::make_unique<MixerAudioDevice>(frequency, channels, SDL_AUDIO_BITSIZE(format) / 8));
    return true;
}

double mixerOutputLatency() {
    return latencySeconds;
}

}  // namespace engine
