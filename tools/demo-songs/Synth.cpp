/*
 * Computes sounds sample by sample and sums them into a stereo buffer. A voice turns its start
 * time into a sample index, advances one or more oscillator phases or a noise source, shapes the
 * result with a decay or envelope, and passes it to Mix::add, which pans it and feeds a share to
 * the reverb bus. Since voices are summed, they may overlap freely and be added in any time order.
 * Mix::finish belongs after the last voice: it adds the reverb and rescales the buffer in place,
 * so a second call would process the result again.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace demo {

namespace {

constexpr double kTwoPi = 6.283185307179586;

int64_t sampleAt(double time) {
    return static_cast<int64_t>(std::llround(time * kSampleRate));
}

// Linear attack, then hold, and a linear release after `duration`.
float envelope(double t, double duration, double attack, double release) {
    // The attack is tested first, so a note shorter than its attack keeps rising past its duration
    // and then joins the release partway down. Callers must render duration plus release, or the
    // tail is cut off.
    if (t < attack) return static_cast<float>(t / attack);
    if (t < duration) return 1.0f;
    const double r = 1.0 - (t - duration) / release;
    return r > 0.0 ? static_cast<float>(r) : 0.0f;
}

// Sum of harmonics 1..count of one phase, weighted by weight(k).
template <typename Weight>
float harmonics(double phase, int count, Weight weight) {
    float sum = 0.0f;
    for (int k = 1; k <= count; ++k) sum += weight(k) * static_cast<float>(std::sin(k * phase));
    return sum;
}

int harmonicLimit(double hz, double ceiling, int most) {
    // Keeps partials well below half the sample rate, above which they would fold back as false
    // tones. At 440 Hz a ceiling of 9000 allows 20 harmonics; the lower bound of 1 preserves the
    // fundamental of very high notes.
    return std::clamp(static_cast<int>(ceiling / hz), 1, most);
}

// Feedback comb with a damping low-pass in the loop, as in classic room reverbs.
class Comb {
  public:
    explicit Comb(size_t length) : buffer_(length, 0.0f) {}
    float process(float in) {
        // The value read was written one buffer length ago, so it must be taken before the slot is
        // overwritten. The low-pass passes steady levels unchanged, and the factor 0.8 makes the
        // echo lose at least a fifth per round, so the loop dies away.
        const float out = buffer_[pos_];
        store_ = out * 0.8f + store_ * 0.2f;
        buffer_[pos_] = in + store_ * 0.8f;
        pos_ = (pos_ + 1) % buffer_.size();
        return out;
    }

  private:
    std::vector<float> buffer_;
    size_t pos_ = 0;
    float store_ = 0.0f;
};

class Allpass {
  public:
    explicit Allpass(size_t length) : buffer_(length, 0.0f) {}
    float process(float in) {
        // A single input of 1 comes out as −1 at once, then as 1, 0.5, 0.25 at multiples of the
        // buffer length, which thickens the comb echoes.
        const float delayed = buffer_[pos_];
        const float out = delayed - in;
        buffer_[pos_] = in + delayed * 0.5f;
        pos_ = (pos_ + 1) % buffer_.size();
        return out;
    }

  private:
    std::vector<float> buffer_;
    size_t pos_ = 0;
};

std::vector<float> reverb(const std::vector<float>& in, size_t spread) {
    // The combs run side by side on a quarter of the input, then the allpasses run in series on
    // their sum. The differing lengths keep the echoes from coinciding, and the spread lengthens
    // them all so left and right tails differ. Output is as long as the input, so a tail past the
    // end is lost.
    std::array<Comb, 4> combs{Comb(1557 + spread), Comb(1617 + spread), Comb(1491 + spread),
                              Comb(1422 + spread)};
    std::array<Allpass, 2> allpasses{Allpass(556 + spread), Allpass(225 + spread)};
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        float sum = 0.0f;
        for (Comb& comb : combs) sum += comb.process(in[i] * 0.25f);
        for (Allpass& allpass : allpasses) sum = allpass.process(sum);
        out[i] = sum;
    }
    return out;
}

}  // namespace

float Noise::next() {
    // A state of 0 would stay 0 forever, which is why the constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly. Their range 0 to 16777215 maps to −1 up to just below
    // 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

double pitchToHz(double pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0);
}

// The other buffers take their size from left, so left must stay the first one declared in the
// class.
Mix::Mix(double seconds)
    : left(static_cast<size_t>(seconds * kSampleRate), 0.0f),
      right(left.size(), 0.0f),
      sendLeft_(left.size(), 0.0f),
      sendRight_(left.size(), 0.0f) {}

void Mix::add(int64_t index, float value, float pan, float send) {
    // Voices may start before the buffer or ring past its end; those samples are dropped here.
    if (index < 0 || index >= size()) return;
    // Equal-power panning: −1, 0 and 1 map to 0, 45 and 90 degrees. The factor √2 makes a centred
    // sample reach both sides unchanged, while a hard-panned one is 1.414 times as loud on its
    // side.
    const double angle = (static_cast<double>(pan) + 1.0) * kTwoPi / 8.0;
    const float l = value * static_cast<float>(std::cos(angle)) * 1.4142135f;
    const float r = value * static_cast<float>(std::sin(angle)) * 1.4142135f;
    left[index] += l;
    right[index] += r;
    sendLeft_[index] += l * send;
    sendRight_[index] += r * send;
}

void Mix::finish(float peak) {
    const std::vector<float> wetLeft = reverb(sendLeft_, 0);
    const std::vector<float> wetRight = reverb(sendRight_, 23);
    // The small floor keeps a silent mix from dividing by zero. One maximum covers both channels,
    // so scaling preserves the stereo balance.
    float loudest = 1e-6f;
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] += wetLeft[i] * 0.6f;
        right[i] += wetRight[i] * 0.6f;
        loudest = std::max({loudest, std::abs(left[i]), std::abs(right[i])});
    }
    // Normalise, then round off the few loudest peaks so the mix can sit a little hotter.
    const float drive = 1.6f;
    // The loudest sample lands exactly on peak, while quieter ones are lifted: at half the
    // maximum, tanh(0.8) / tanh(1.6) is about 0.72, so with peak 0.8 it comes out near 0.58
    // instead of 0.4.
    const float norm = peak / std::tanh(drive);
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = std::tanh(drive * left[i] / loudest) * norm;
        right[i] = std::tanh(drive * right[i] / loudest) * norm;
    }
}

void playDrum(Mix& mix, Noise& noise, Drum drum, double time, float velocity) {
    const int64_t first = sampleAt(time);
    double phase = 0.0;
    float hpIn = 0.0f, hpOut = 0.0f, hp2In = 0.0f, hp2Out = 0.0f;
    // Two one-pole high-passes in a row strip the low end from the noise. Their state lives
    // outside the lambda because it must carry over from sample to sample.
    auto highpass = [&](float x) {
        hpOut = 0.85f * (hpOut + x - hpIn);
        hpIn = x;
        hp2Out = 0.85f * (hp2Out + hpOut - hp2In);
        hp2In = hpOut;
        return hp2Out;
    };
    double length = 0.3;
    switch (drum) {
        case Drum::Kick:
            length = 0.4;
            break;
        case Drum::Snare:
            length = 0.25;
            break;
        case Drum::HatClosed:
            length = 0.08;
            break;
        case Drum::HatOpen:
            length = 0.4;
            break;
        case Drum::Crash:
            length = 2.2;
            break;
        case Drum::Tom:
            length = 0.45;
            break;
        case Drum::Stick:
            length = 0.06;
            break;
    }
    const int64_t count = static_cast<int64_t>(length * kSampleRate);
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        float v = 0.0f;
        float pan = 0.0f, send = 0.0f;
        switch (drum) {
            case Drum::Kick: {
                // The pitch falls from 158 to 48 Hz. Adding up the phase step by step keeps the
                // wave continuous while the frequency moves.
                phase += kTwoPi * (48.0 + 110.0 * std::exp(-t * 35.0)) / kSampleRate;
                v = static_cast<float>(std::sin(phase) * std::exp(-t * 9.0)) * 0.95f +
                    noise.next() * static_cast<float>(std::exp(-t * 400.0)) * 0.25f;
                break;
            }
            case Drum::Snare: {
                phase += kTwoPi * 185.0 / kSampleRate;
                v = static_cast<float>(std::sin(phase) * std::exp(-t * 30.0)) * 0.35f +
                    highpass(noise.next()) * static_cast<float>(std::exp(-t * 20.0)) * 0.55f;
                pan = -0.15f;
                send = 0.15f;
                break;
            }
            case Drum::HatClosed:
                v = highpass(noise.next()) * static_cast<float>(std::exp(-t * 70.0)) * 0.22f;
                pan = 0.35f;
                break;
            case Drum::HatOpen:
                v = highpass(noise.next()) * static_cast<float>(std::exp(-t * 9.0)) * 0.15f;
                pan = 0.35f;
                break;
            case Drum::Crash:
                v = highpass(noise.next()) * static_cast<float>(std::exp(-t * 2.2)) * 0.2f;
                // Alternate noise samples go to opposite sides, which spreads the crash across the
                // stereo field.
                pan = (i % 2 == 0) ? -0.5f : 0.5f;
                send = 0.2f;
                break;
            case Drum::Tom: {
                phase += kTwoPi * (105.0 + 60.0 * std::exp(-t * 20.0)) / kSampleRate;
                v = static_cast<float>(std::sin(phase) * std::exp(-t * 9.0)) * 0.6f;
                pan = -0.3f;
                send = 0.1f;
                break;
            }
            case Drum::Stick: {
                phase += kTwoPi * 1750.0 / kSampleRate;
                v = static_cast<float>(std::sin(phase) * std::exp(-t * 90.0)) * 0.25f +
                    noise.next() * static_cast<float>(std::exp(-t * 250.0)) * 0.1f;
                break;
            }
        }
        mix.add(first + i, v * velocity, pan, send);
    }
}

void playBass(Mix& mix, int pitch, double time, double duration, float velocity) {
    const double hz = pitchToHz(pitch);
    const int count = harmonicLimit(hz, 3000.0, 14);
    const int64_t first = sampleAt(time);
    // The extra 0.04 s is the release passed to envelope below; change both together.
    const int64_t total = static_cast<int64_t>((duration + 0.04) * kSampleRate);
    double phase = 0.0;
    for (int64_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        phase += kTwoPi * hz / kSampleRate;
        // The upper harmonics fade faster than the body, like a plucked bass through a filter.
        const double bright = std::exp(-t * 6.0);
        // As bright falls from 1 to 0 the damping per harmonic grows from 0.15 to 0.45, so
        // harmonic 10 drops from a factor of 0.22 to 0.011 while the first barely changes.
        const float saw = harmonics(phase, count, [&](int k) {
            return static_cast<float>(1.0 / k * std::exp(-k * (0.45 - 0.3 * bright)));
        });
        const float level = envelope(t, duration, 0.004, 0.04) * static_cast<float>(0.75 + 0.25 * bright);
        mix.add(first + i,
                (saw * 0.6f + static_cast<float>(std::sin(phase)) * 0.4f) * level * velocity * 0.3f, 0.0f,
                0.0f);
    }
}

void playLead(Mix& mix, Noise& noise, int timbre, int pitch, double time, double duration, float velocity) {
    const double hz = pitchToHz(pitch);
    const int64_t first = sampleAt(time);
    const double attack = timbre == 1 ? 0.035 : 0.008;
    const int64_t total = static_cast<int64_t>((duration + 0.12) * kSampleRate);
    double phase = 0.0, phase2 = 0.0;
    const int count = harmonicLimit(hz, 9000.0, 24);
    float breath = 0.0f;
    for (int64_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Vibrato sets in after the attack, as a player would.
        const double depth = std::min(1.0, std::max(0.0, (t - 0.18) * 4.0)) * 0.004;
        const double vib = 1.0 + depth * std::sin(kTwoPi * 5.5 * t);
        phase += kTwoPi * hz * vib / kSampleRate;
        phase2 += kTwoPi * hz * 1.0035 * vib / kSampleRate;
        float v = 0.0f;
        switch (timbre) {
            case 0:
                v = harmonics(phase, count, [](int k) {
                    return (k % 2 == 1) ? static_cast<float>(1.0 / k * std::exp(-k * 0.12)) : 0.0f;
                });
                break;
            case 1:
                // Low-passed noise gives the breath. This timbre alone draws from the shared
                // generator, so switching to or from it changes the noise of later voices.
                breath = breath * 0.9f + noise.next() * 0.1f;
                v = static_cast<float>(std::sin(phase) + 0.22 * std::sin(2 * phase) +
                                       0.08 * std::sin(3 * phase)) +
                    breath * 0.25f;
                break;
            default: {
                auto saw = [](int k) { return static_cast<float>(1.0 / k * std::exp(-k * 0.09)); };
                v = (harmonics(phase, count, saw) + harmonics(phase2, count, saw)) * 0.5f;
                break;
            }
        }
        const float decay = static_cast<float>(0.8 + 0.2 * std::exp(-t * 6.0));
        mix.add(first + i, v * envelope(t, duration, attack, 0.12) * decay * velocity * 0.2f, -0.1f, 0.3f);
    }
}

void playPad(Mix& mix, int pitch, double time, double duration, float velocity, float pan) {
    const double hz = pitchToHz(pitch);
    const int64_t first = sampleAt(time);
    const int64_t total = static_cast<int64_t>((duration + 0.6) * kSampleRate);
    double phase = 0.0, phase2 = 0.0;
    const int count = harmonicLimit(hz, 2500.0, 6);
    auto soft = [](int k) { return static_cast<float>(1.0 / (k * std::sqrt(static_cast<double>(k)))); };
    for (int64_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The two oscillators sit 0.3 percent below and above the pitch and beat slowly against
        // each other, about 2.6 times a second at 440 Hz.
        phase += kTwoPi * hz * 0.997 / kSampleRate;
        phase2 += kTwoPi * hz * 1.003 / kSampleRate;
        const float v = harmonics(phase, count, soft) + harmonics(phase2, count, soft);
        mix.add(first + i, v * envelope(t, duration, 0.25, 0.6) * velocity * 0.035f, pan, 0.45f);
    }
}

void playPluck(Mix& mix, Noise& noise, int pitch, double time, float velocity, float pan) {
    const double hz = pitchToHz(pitch);
    // The delay line holds one cycle, so pitch is rounded to whole samples: 220 Hz gives 200
    // samples, which sounds at 220.5 Hz. At least two are needed, since the loop averages
    // neighbours.
    const size_t period = static_cast<size_t>(std::lround(kSampleRate / hz));
    std::vector<float> line(std::max<size_t>(period, 2));
    for (float& sample : line) sample = noise.next();
    const int64_t first = sampleAt(time);
    const int64_t total = static_cast<int64_t>(0.7 * kSampleRate);
    size_t pos = 0;
    for (int64_t i = 0; i < total; ++i) {
        const size_t next = (pos + 1) % line.size();
        const float out = line[pos];
        // Averaging with the neighbour wears away high frequencies first, turning the initial
        // noise into a mellowing tone, and 0.995 adds a small overall loss per pass.
        line[pos] = (line[pos] + line[next]) * 0.5f * 0.995f;
        pos = next;
        const float fade = i > total - 2000 ? static_cast<float>(total - i) / 2000.0f : 1.0f;
        mix.add(first + i, out * fade * velocity * 0.12f, pan, 0.35f);
    }
}

}  // namespace demo
