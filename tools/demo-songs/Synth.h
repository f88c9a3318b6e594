#pragma once
// Small deterministic synthesizer: a stereo mix buffer with a reverb send, drum voices, a bass,
// three lead timbres, a pad and a plucked string. Times in seconds, pitches as MIDI numbers.

#include <cstdint>
#include <vector>

namespace demo {

inline constexpr int kSampleRate = 44100;

/// xorshift noise with a fixed seed, so every run renders the same samples.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    /// Uniform in [−1, 1).
    float next();

  private:
    uint32_t state_;
};

/// Stereo float buffer with a reverb send bus.
class Mix {
  public:
    explicit Mix(double seconds);
    /// Adds a mono sample at `index`, panned (−1 left … 1 right), `send` of it to the reverb.
    void add(int64_t index, float value, float pan, float send);
    /// Runs the reverb, adds it and scales the result to a peak of `peak` through a gentle limiter.
    void finish(float peak);
    int64_t size() const { return static_cast<int64_t>(left.size()); }

    std::vector<float> left, right;

  private:
    std::vector<float> sendLeft_, sendRight_;
};

enum class Drum { Kick, Snare, HatClosed, HatOpen, Crash, Tom, Stick };

/// One drum hit at `time`, `velocity` 0..1.
void playDrum(Mix& mix, Noise& noise, Drum drum, double time, float velocity);
/// A bass note.
void playBass(Mix& mix, int pitch, double time, double duration, float velocity);
/// A lead note; `timbre` 0 soft square, 1 flute, 2 bright saw.
void playLead(Mix& mix, Noise& noise, int timbre, int pitch, double time, double duration, float velocity);
/// A sustained pad voice with slow attack and release, panned.
void playPad(Mix& mix, int pitch, double time, double duration, float velocity, float pan);
/// A plucked string (Karplus–Strong).
void playPluck(Mix& mix, Noise& noise, int pitch, double time, float velocity, float pan);

/// Frequency in Hz of a MIDI pitch.
double pitchToHz(double pitch);

}  // namespace demo
