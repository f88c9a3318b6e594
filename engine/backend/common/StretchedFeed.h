#pragma once
// A decoded sound played at a speed with its pitch kept (time-stretched by SoundTouch), frame by
// frame as an output wants it, knowing which position of the sound each output frame carries.

#include <deque>
#include <memory>
#include <vector>

#include "engine/AudioDevice.h"

namespace soundtouch {
class SoundTouch;
}

namespace engine {

class StretchedFeed {
  public:
    static constexpr double kMinSpeed = AudioDevice::kMinSpeed;
    static constexpr double kMaxSpeed = AudioDevice::kMaxSpeed;

    /// `sound`: interleaved stereo float frames at `rate`; starts at position 0, speed 1.
    StretchedFeed(std::shared_ptr<const std::vector<float>> sound, int rate, bool loop);
    ~StretchedFeed();
    StretchedFeed(const StretchedFeed&) = delete;
    StretchedFeed& operator=(const StretchedFeed&) = delete;

    /// Restarts at `seconds` into the sound; the next frame read carries it.
    void seek(double seconds);
    /// From `kMinSpeed` to `kMaxSpeed`; the sound goes on from where it is at the new speed,
    /// faded over from the old one.
    void setSpeed(double speed);
    double speed() const;
    /// Fills `frames` interleaved stereo frames of `out`; once a sound that does not loop has
    /// ended, with silence.
    void read(float* out, int frames);
    /// Seconds into the sound of the content of the next frame read (wrapped when looping).
    double position() const;
    bool ended() const;
    double length() const { return double(frames_) / rate_; }

  private:
    class Lane;

    std::shared_ptr<const std::vector<float>> sound_;
    long long frames_;
    int rate_;
    bool loop_;
    std::unique_ptr<Lane> lane_;
    std::unique_ptr<Lane> fading_;  ///< the lane at the old speed while it fades out
    int fadeDone_ = 0;
    bool fresh_ = true;  ///< nothing read since the last seek
    std::vector<float> scratch_;
};

}  // namespace engine
