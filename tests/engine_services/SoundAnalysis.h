#pragma once
// Measures of recorded sound (interleaved stereo float frames; the left side is measured): the
// strongest frequency in a stretch of it and the bursts of sound between silences.

#include <cmath>
#include <numbers>
#include <vector>

namespace test {

/// The frequency from `low` to `high` Hz (in 0.1 Hz steps) with the most power from second `from`
/// to second `to` (a Goertzel filter per step).
inline double strongestHertz(const std::vector<float>& stereo, int rate, double from, double to, double low,
                             double high) {
    const long first = std::lround(from * rate);
    const long last = std::lround(to * rate);
    double best = low;
    double bestPower = -1.0;
    for (double hertz = low; hertz <= high; hertz += 0.1) {
        const double k = 2 * std::cos(2 * std::numbers::pi * hertz / rate);
        double s1 = 0.0;
        double s2 = 0.0;
        for (long i = first; i < last; ++i) {
            const double s0 = stereo[2 * i] + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
        if (power > bestPower) {
            bestPower = power;
            best = hertz;
        }
    }
    return best;
}

struct Burst {
    double begin;
    double end;
    double centre;  ///< the middle of its energy
};

/// The stretches louder than `threshold`, joined across gaps shorter than `gap` seconds.
inline std::vector<Burst> bursts(const std::vector<float>& stereo, int rate, float threshold = 0.05f,
                                 double gap = 0.01) {
    std::vector<Burst> found;
    const long frames = static_cast<long>(stereo.size() / 2);
    long begin = -1;
    long lastLoud = -1;
    double energy = 0.0;
    double moment = 0.0;
    auto close = [&] {
        found.push_back({double(begin) / rate, double(lastLoud + 1) / rate, moment / energy / rate});
        begin = -1;
        energy = moment = 0.0;
    };
    for (long i = 0; i < frames; ++i) {
        const double sample = stereo[2 * i];
        if (begin >= 0 && i - lastLoud > gap * rate) close();
        if (std::fabs(sample) > threshold) {
            if (begin < 0) begin = i;
            lastLoud = i;
        }
        if (begin >= 0) {
            energy += sample * sample;
            moment += sample * sample * i;
        }
    }
    if (begin >= 0) close();
    return found;
}

}  // namespace test
