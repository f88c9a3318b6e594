/*
 * Keeps a list of sound segments on a timeline and mixes them into one stereo buffer on request.
 * `begin` appends a segment and `end` shortens it; `write` decodes each distinct path once per
 * call, adds the samples at their place in time and stores the result as a WAV file. Times are
 * seconds until `write` turns them into frame numbers.
 */
#include "engine/backend/headless/AudioRecording.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace engine {

bool decodeSound(const std::string& path, DecodedSound& out) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return false;
    // The buffer size and the frame count below depend on this being at least 1.
    const int channels = std::max(info.channels, 1);
    std::vector<float> raw;
    std::vector<float> block(4096 * channels);
    // `n` counts frames, so a short last block contributes only `n * channels` floats.
    for (sf_count_t n; (n = sf_readf_float(file, block.data(), 4096)) > 0;)
        raw.insert(raw.end(), block.begin(), block.begin() + n * channels);
    sf_close(file);
    if (info.samplerate <= 0) return false;
    const long long inFrames = static_cast<long long>(raw.size()) / channels;
    auto sample = [&](long long frame, int channel) {
        return raw[frame * channels + std::min(channel, channels - 1)];
    };
    out.samples.clear();
    if (info.samplerate == AudioRecording::kRate) {
        out.samples.resize(inFrames * 2);
        for (long long i = 0; i < inFrames; ++i) {
            out.samples[2 * i] = sample(i, 0);
            out.samples[2 * i + 1] = sample(i, 1);
        }
        return true;
    }
    // Source frames per output frame: at 22050 Hz it is 0.5, so 4 frames become 8.
    const double step = double(info.samplerate) / AudioRecording::kRate;
    const long long outFrames = static_cast<long long>(inFrames / step);
    out.samples.resize(outFrames * 2);
    for (long long i = 0; i < outFrames; ++i) {
        const double at = i * step;
        const long long a = static_cast<long long>(at);
        // The last frame has no successor and is held: in that example output frame 7 lies at 3.5,
        // and both neighbours are frame 3.
        const long long b = std::min(a + 1, inFrames - 1);
        const float f = static_cast<float>(at - a);
        for (int c = 0; c < 2; ++c) out.samples[2 * i + c] = sample(a, c) * (1.f - f) + sample(b, c) * f;
    }
    return true;
}

// Segments are not removed, so a returned index stays valid.
int AudioRecording::begin(const std::string& path, double start, double offset, float volume, float pan,
                          bool loop) {
    segments_.push_back({path, start, offset, kOpen, volume, pan, loop});
    return static_cast<int>(segments_.size()) - 1;
}

void AudioRecording::end(int index, double at) {
    if (index < 0 || index >= static_cast<int>(segments_.size())) return;
    Segment& segment = segments_[index];
    // The end never moves later, so a second call cannot lengthen a segment, and never before the
    // start: a segment started at 2 and ended at 1 becomes empty.
    segment.end = std::min(segment.end, std::max(at, segment.start));
}

bool AudioRecording::write(const std::string& path, double until) {
    const long long total = std::max(0LL, std::llround(until * kRate));
    std::vector<float> mix(total * 2, 0.f);
    std::map<std::string, DecodedSound> sounds;
    for (const Segment& segment : segments_) {
        auto it = sounds.find(segment.path);
        if (it == sounds.end()) {
            DecodedSound sound;
            // A failed decode is stored as an empty sound, so further segments of that path skip
            // it without another attempt.
            if (!decodeSound(segment.path, sound)) sound.samples.clear();
            it = sounds.emplace(segment.path, std::move(sound)).first;
        }
        const DecodedSound& sound = it->second;
        const long long length = sound.frames();
        if (length == 0) continue;
        const long long first = std::llround(segment.start * kRate);
        // An open end is infinite and has to be caught before `llround`, which has no defined
        // result for it.
        const long long last =
            std::min(total, std::isinf(segment.end) ? total : std::llround(segment.end * kRate));
        long long source = std::llround(segment.offset * kRate);
        // As on the mixer: full volume on both sides at the centre, the far side falling off.
        const float left = segment.volume * std::min(1.f, 1.f - segment.pan);
        // At pan 0.5 the right factor stays 1 and the left one is 0.5.
        const float right = segment.volume * std::min(1.f, 1.f + segment.pan);
        // A segment starting before time 0 enters at the matching later point of its sound:
        // `first` = −100 begins 100 frames past `source`.
        for (long long out = std::max(first, 0LL); out < last; ++out) {
            long long at = source + (out - first);
            if (segment.loop) {
                at %= length;
            } else if (at >= length) {
                break;
            }
            // A negative offset leaves silence until the sound's first frame is reached.
            if (at < 0) continue;
            // Overlapping segments simply add up; sums beyond ±1 are kept, as the file holds
            // floats.
            mix[2 * out] += sound.samples[2 * at] * left;
            mix[2 * out + 1] += sound.samples[2 * at + 1] * right;
        }
    }
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const bool written = sf_writef_float(file, mix.data(), total) == total;
    // Closing comes first in the condition, so the file is closed even after a short write.
    return sf_close(file) == 0 && written;
}

}  // namespace engine
