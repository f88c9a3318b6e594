#include "engine/backend/common/StretchedFeed.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>
#if defined(__x86_64__) || defined(__i386__)
#include <pmmintrin.h>
#endif

namespace engine {

namespace {

// Debian's SoundTouch is built to flush tiny floats to zero, and switches that on for the whole
// process as it loads (before this program's own start-up code). The game's arithmetic must not
// change with it (a chart's absurd tempo would read as 0), so it is switched off again here.
[[maybe_unused]] const bool keepsTinyFloats = [] {
#if defined(__x86_64__) || defined(__i386__)
    _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_OFF);
    _MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_OFF);
#elif defined(__aarch64__)
    __builtin_aarch64_set_fpcr(__builtin_aarch64_get_fpcr() & ~(1u << 24));
#endif
    return true;
}();

// Frames handed to the stretcher at a time: small, so that little output waits at an old speed.
constexpr int kBlock = 256;
// Frames of the sound stretched and dropped before a start, so that the first frame heard is
// stretched as steadily as the rest.
constexpr int kPreroll = 4096;
// Frames over which a speed change fades from the old stretch to the new one.
constexpr int kFade = 512;

}  // namespace

// One stretcher over the sound at one speed, with the sound's position of each frame it made.
class StretchedFeed::Lane {
  public:
    Lane(const StretchedFeed& owner, double start, double speed) : owner_(owner), speed_(speed) {
        touch_.setSampleRate(owner.rate_);
        touch_.setChannels(2);
        touch_.setTempo(speed_);
        // Each stretched sequence starts where the nominal position is, so the middle of what it
        // plays is ahead of it (behind when faster) by half a sequence times (1 − speed): the
        // input starts that much earlier, so that a frame's position is what it is heard to carry.
        const double overlap = touch_.getSetting(SETTING_OVERLAP_MS) * owner.rate_ / 1000.0;
        const double sequence = touch_.getSetting(SETTING_NOMINAL_OUTPUT_SEQUENCE) + overlap;
        lead_ = sequence / 2 * (1.0 - speed_);
        input_ = std::llround(start - lead_) - kPreroll;
        produced_ = static_cast<double>(input_);
        std::vector<float> dropped;
        while (positionFrames() < start - speed_ / 2) {
            const int frames =
                std::clamp(static_cast<int>(std::ceil((start - positionFrames()) / speed_)), 1, 1024);
            dropped.resize(2 * frames);
            receive(dropped.data(), frames);
        }
    }

    double speed() const { return speed_; }

    double positionFrames() const { return runs_.empty() ? produced_ + lead_ : runs_.front().start; }

    bool ended() const { return !owner_.loop_ && positionFrames() >= double(owner_.frames_); }

    // Fills `frames` frames; silence once a sound that does not loop has ended.
    void read(float* out, int frames) {
        int done = 0;
        while (done < frames) {
            if (ended()) {
                std::fill(out + 2 * done, out + 2 * frames, 0.f);
                return;
            }
            done += receive(out + 2 * done, frames - done);
        }
    }

  private:
    // Output the stretcher holds that has not been read: `frames` carrying the sound from
    // `start` on (in frames, not wrapped).
    struct Run {
        long long frames;
        double start;
    };

    // Hands over up to `frames` frames (at least one), stretching more of the sound when needed.
    int receive(float* out, int frames) {
        while (runs_.empty()) feed();
        Run& run = runs_.front();
        long long take = std::min<long long>(run.frames, frames);
        // A sound that does not loop ends on its last frame, not on the stretcher's tail.
        if (!owner_.loop_) {
            const double left = (double(owner_.frames_) - run.start) / speed_;
            take = std::clamp<long long>(static_cast<long long>(std::ceil(left)), 1, take);
        }
        touch_.receiveSamples(out, static_cast<unsigned>(take));
        run.start += take * speed_;
        run.frames -= take;
        if (run.frames == 0) runs_.pop_front();
        return static_cast<int>(take);
    }

    void feed() {
        const float* samples = owner_.sound_->data();
        const long long length = owner_.frames_;
        float block[2 * kBlock];
        for (int i = 0; i < kBlock; ++i) {
            long long at = input_ + i;
            if (owner_.loop_ && length > 0) at = ((at % length) + length) % length;
            const bool inside = at >= 0 && at < length;
            block[2 * i] = inside ? samples[2 * at] : 0.f;
            block[2 * i + 1] = inside ? samples[2 * at + 1] : 0.f;
        }
        input_ += kBlock;
        long long held = 0;
        for (const Run& run : runs_) held += run.frames;
        touch_.putSamples(block, kBlock);
        const long long made = static_cast<long long>(touch_.numSamples()) - held;
        if (made <= 0) return;
        runs_.push_back({made, produced_ + lead_});
        produced_ += made * speed_;
    }

    const StretchedFeed& owner_;
    soundtouch::SoundTouch touch_;
    double speed_;
    double lead_ = 0.0;
    long long input_ = 0;    ///< next frame of the sound handed to the stretcher (not wrapped)
    double produced_ = 0.0;  ///< nominal position after the last frame the stretcher made
    std::deque<Run> runs_;
};

StretchedFeed::StretchedFeed(std::shared_ptr<const std::vector<float>> sound, int rate, bool loop)
    : sound_(std::move(sound)),
      frames_(static_cast<long long>(sound_->size() / 2)),
      rate_(rate),
      loop_(loop) {
    lane_ = std::make_unique<Lane>(*this, 0.0, 1.0);
}

StretchedFeed::~StretchedFeed() = default;

void StretchedFeed::seek(double seconds) {
    fading_.reset();
    lane_ = std::make_unique<Lane>(*this, seconds * rate_, lane_->speed());
    fresh_ = true;
}

double StretchedFeed::speed() const {
    return lane_->speed();
}

void StretchedFeed::setSpeed(double speed) {
    speed = std::clamp(speed, kMinSpeed, kMaxSpeed);
    if (speed == lane_->speed()) return;
    // A stretcher cannot change its speed without moving what it plays against the position, so
    // a new one starts where the old one is and takes over.
    auto next = std::make_unique<Lane>(*this, lane_->positionFrames(), speed);
    if (!fresh_ && !fading_) {
        fading_ = std::move(lane_);
        fadeDone_ = 0;
    }
    lane_ = std::move(next);
}

void StretchedFeed::read(float* out, int frames) {
    fresh_ = false;
    lane_->read(out, frames);
    if (!fading_) return;
    const int fading = std::min(frames, kFade - fadeDone_);
    scratch_.resize(2 * fading);
    fading_->read(scratch_.data(), fading);
    for (int i = 0; i < fading; ++i) {
        const float in = float(fadeDone_ + i) / kFade;
        for (int c = 0; c < 2; ++c) out[2 * i + c] = out[2 * i + c] * in + scratch_[2 * i + c] * (1.f - in);
    }
    fadeDone_ += fading;
    if (fadeDone_ >= kFade) fading_.reset();
}

double StretchedFeed::position() const {
    double at = lane_->positionFrames() / rate_;
    if (loop_ && frames_ > 0) at = std::fmod(std::fmod(at, length()) + length(), length());
    return at;
}

bool StretchedFeed::ended() const {
    return lane_->ended();
}

}  // namespace engine
