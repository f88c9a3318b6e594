#include "engine/backend/common/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "engine/Clock.h"
#include "engine/MainThreadQueue.h"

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
            anchored(*voice, voice->anchorPosition, [&] { Mix_Resume(voice->channel); });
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
        if (voice->started && !voice->loop && !owns(id, *voice)) return AudioState::Error;
        return voice->paused ? AudioState::Paused : AudioState::Playing;
    }

    double position(int id) const override {
        const Voice* voice = find(id);
        if (!voice) return -1.0;
        if (!voice->started) return voice->offset;
        if (!owns(id, *voice)) return voice->loop ? 0.0 : voice->length;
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

    void setFinishHandler(std::function<void(int)> handler) override { onFinish_ = std::move(handler); }

    void voiceEnded(int id) {
        Voice* voice = find(id);
        if (!voice) return;
        // A looping sound that was sought played its tail once; it carries on from the start.
        if (voice->loop && !voice->music) {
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

    void halt(int id, Voice& voice) {
        if (voice.started) {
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
        Mix_Volume(channel, mixVolume(voice.volume));
        if (voice.pan == 0.f) {
            // Full volume on both sides also takes the panning effect off the channel.
            Mix_SetPanning(channel, 255, 255);
        } else {
            const auto right = static_cast<Uint8>(std::lround(127.5f * (1.f + voice.pan)));
            Mix_SetPanning(channel, static_cast<Uint8>(255 - right), right);
        }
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
