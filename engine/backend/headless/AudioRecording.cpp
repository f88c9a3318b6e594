/*
 * Keeps a list of played segments while a run goes on, then decodes and mixes them into one stereo
 * buffer and writes it as a WAV file. `begin` and `end` only record times and settings; reading
 * sounds and mixing wait until `write`. There, a segment at speed 1 outside a chain is copied
 * sample by sample, while the others go through a `StretchedFeed` shared by their chain. Both
 * paths add to the same buffer, so overlapping sounds sum.
 */
#include "engine/backend/headless/AudioRecording.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/backend/common/StretchedFeed.h"

namespace engine {

bool decodeSound(const std::string& path, DecodedSound& out) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return false;
    const int channels = std::max(info.channels, 1);
    std::vector<float> raw;
    std::vector<float> block(4096 * channels);
    // `sf_readf_float` counts frames, not samples, hence the factor `channels`; the length is
    // taken from what was really read.
    for (sf_count_t n; (n = sf_readf_float(file, block.data(), 4096)) > 0;)
        raw.insert(raw.end(), block.begin(), block.begin() + n * channels);
    sf_close(file);
    if (info.samplerate <= 0) return false;
    const long long inFrames = static_cast<long long>(raw.size()) / channels;
    auto sample = [&](long long frame, int channel) {
        // Clamping the channel makes a mono file give its single channel for both sides.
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
    const double step = double(info.samplerate) / AudioRecording::kRate;
    const long long outFrames = static_cast<long long>(inFrames / step);
    out.samples.resize(outFrames * 2);
    for (long long i = 0; i < outFrames; ++i) {
        const double at = i * step;
        const long long a = static_cast<long long>(at);
        // At the last frame there is no successor to blend with, so `b` stays on it: 100 frames at
        // 22050 Hz give step 0.5 and 200 output frames, and the last, at 99.5, has both `a` and
        // `b` at 99.
        const long long b = std::min(a + 1, inFrames - 1);
        const float f = static_cast<float>(at - a);
        for (int c = 0; c < 2; ++c) out.samples[2 * i + c] = sample(a, c) * (1.f - f) + sample(b, c) * f;
    }
    return true;
}

int AudioRecording::begin(const std::string& path, double start, double offset, float volume, float pan,
                          bool loop, double speed, int continues) {
    // The values follow the field order of `Segment`; `kOpen` leaves the segment running until
    // `end` shortens it.
    segments_.push_back({path, start, offset, kOpen, volume, pan, loop, speed, continues});
    return static_cast<int>(segments_.size()) - 1;
}

void AudioRecording::end(int index, double at) {
    if (index < 0 || index >= static_cast<int>(segments_.size())) return;
    Segment& segment = segments_[index];
    // An end never falls before the start (start 2.0 ended at 1.5 becomes 2.0, an empty segment),
    // and a repeated call can only move it earlier.
    segment.end = std::min(segment.end, std::max(at, segment.start));
}

namespace {

// As on the mixer: full volume on both sides at the centre, the far side falling off.
float leftGain(float volume, float pan) {
    // Pan 0.5 gives 0.5 of the volume on the left and, in `rightGain`, full volume on the right.
    return volume * std::min(1.f, 1.f - pan);
}
float rightGain(float volume, float pan) {
    return volume * std::min(1.f, 1.f + pan);
}

}  // namespace

void AudioRecording::mixSegment(const Segment& segment, const DecodedSound& sound, Mix mix) {
    const long long length = sound.frames();
    const long long first = std::llround(segment.start * kRate);
    // An open end is infinite and cannot be rounded to a frame, so it is replaced by the end of
    // the mix first.
    const long long last =
        std::min(mix.frames, std::isinf(segment.end) ? mix.frames : std::llround(segment.end * kRate));
    long long source = std::llround(segment.offset * kRate);
    const float left = leftGain(segment.volume, segment.pan);
    const float right = rightGain(segment.volume, segment.pan);
    for (long long out = std::max(first, 0LL); out < last; ++out) {
        // Counting from `first` keeps the sound aligned when the segment starts before clock time
        // 0 and `out` begins at 0.
        long long at = source + (out - first);
        if (segment.loop) {
            // `length` is not zero here, because `write` skips sounds without frames.
            at %= length;
        } else if (at >= length) {
            break;
        }
        // A negative offset stays silent until the position reaches the sound's first frame.
        if (at < 0) continue;
        mix.samples[2 * out] += sound.samples[2 * at] * left;
        mix.samples[2 * out + 1] += sound.samples[2 * at + 1] * right;
    }
}

void AudioRecording::mixStretched(int first, const std::vector<int>& next,
                                  const std::shared_ptr<DecodedSound>& sound, Mix mix) const {
    // Shares ownership of the decoded sound while pointing at its samples, so nothing is copied.
    const std::shared_ptr<const std::vector<float>> samples(sound, &sound->samples);
    const Segment& head = segments_[first];
    StretchedFeed feed(samples, kRate, head.loop);
    // The speed is set before `seek`, which rebuilds the stretcher at that speed and marks it
    // fresh; the chain therefore starts without a fade.
    feed.setSpeed(head.speed);
    feed.seek(head.offset);
    std::vector<float> block;
    for (int index = first; index >= 0; index = next[index]) {
        const Segment& segment = segments_[index];
        // Does nothing for the head, whose speed is already set; a later segment with another
        // speed fades over from the old one, and its own `offset` is not used.
        feed.setSpeed(segment.speed);
        const long long from = std::llround(segment.start * kRate);
        const long long to =
            std::min(mix.frames, std::isinf(segment.end) ? mix.frames : std::llround(segment.end * kRate));
        const float left = leftGain(segment.volume, segment.pan);
        const float right = rightGain(segment.volume, segment.pan);
        for (long long out = from; out < to && !feed.ended();) {
            const int frames = static_cast<int>(std::min<long long>(4096, to - out));
            block.resize(2 * frames);
            feed.read(block.data(), frames);
            for (int i = 0; i < frames; ++i, ++out) {
                // Frames before clock time 0 are still read from the feed, so the sound's position
                // keeps pace with the clock.
                if (out < 0) continue;
                mix.samples[2 * out] += block[2 * i] * left;
                mix.samples[2 * out + 1] += block[2 * i + 1] * right;
            }
        }
    }
}

bool AudioRecording::write(const std::string& path, double until) {
    const long long total = std::max(0LL, std::llround(until * kRate));
    std::vector<float> samples(total * 2, 0.f);
    const Mix mix{samples, total};
    std::map<std::string, std::shared_ptr<DecodedSound>> sounds;
    const int count = static_cast<int>(segments_.size());
    std::vector<int> next(count, -1);
    std::vector<bool> stretched(count, false);
    // Links each continuing segment to its predecessor. If segment 1 at speed 1.5 continues
    // segment 0 at speed 1, `next[0]` is 1 and both count as stretched, so one feed plays them.
    // Requiring `before < i` makes links run forward, so following them ends.
    for (int i = 0; i < count; ++i) {
        const int before = segments_[i].continues;
        stretched[i] = segments_[i].speed != 1.0 || (before >= 0 && before < i);
        if (stretched[i] && before >= 0 && before < i) {
            next[before] = i;
            stretched[before] = true;
        }
    }
    for (int i = 0; i < count; ++i) {
        const Segment& segment = segments_[i];
        auto it = sounds.find(segment.path);
        if (it == sounds.end()) {
            auto sound = std::make_shared<DecodedSound>();
            // A failed decode is kept as an empty sound, so the same path is not tried again for
            // later segments.
            if (!decodeSound(segment.path, *sound)) sound->samples.clear();
            it = sounds.emplace(segment.path, std::move(sound)).first;
        }
        if (it->second->frames() == 0) continue;
        if (!stretched[i]) {
            mixSegment(segment, *it->second, mix);
        } else if (segment.continues < 0 || segment.continues >= i) {
            // Only the head of a chain gets here; its followers are mixed within this call.
            mixStretched(i, next, it->second, mix);
        }
    }
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const bool written = sf_writef_float(file, samples.data(), total) == total;
    // Closing comes first in the condition so that the file is closed even after a short write.
    return sf_close(file) == 0 && written;
}

}  // namespace engine
