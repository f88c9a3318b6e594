// The cost of time-stretching one minute of stereo music at 0.75 (80 seconds out), read in the
// mixer's 512-frame blocks. The counter is how many times faster than real time it runs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/backend/common/StretchedFeed.h"

namespace {

constexpr int kRate = 44100;

// A minute of a chord over a beat: something for the stretcher to search, unlike a plain tone.
std::shared_ptr<const std::vector<float>> minuteOfMusic() {
    auto samples = std::make_shared<std::vector<float>>(2 * 60 * kRate);
    for (int i = 0; i < 60 * kRate; ++i) {
        const double t = double(i) / kRate;
        const double beat = std::exp(-8.0 * std::fmod(t, 0.5));
        double chord = 0.0;
        for (double hertz : {220.0, 277.2, 329.6}) chord += std::sin(2 * std::numbers::pi * hertz * t);
        (*samples)[2 * i] = static_cast<float>(0.2 * chord * (0.5 + 0.5 * beat));
        (*samples)[2 * i + 1] = static_cast<float>(0.2 * chord * (1.0 - 0.5 * beat));
    }
    return samples;
}

void BM_StretchAMinuteAtThreeQuarters(benchmark::State& state) {
    const auto music = minuteOfMusic();
    std::vector<float> block(2 * 512);
    for (auto _ : state) {
        engine::StretchedFeed feed(music, kRate, false);
        feed.setSpeed(0.75);
        feed.seek(0.0);
        while (!feed.ended()) feed.read(block.data(), 512);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["realtime_x"] = benchmark::Counter(80.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StretchAMinuteAtThreeQuarters)->Unit(benchmark::kMillisecond);

}  // namespace
