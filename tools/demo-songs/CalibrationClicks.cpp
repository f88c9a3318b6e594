// Generates RESOURCE_DIR/calibration/clicks.ogg, the click track of the sound calibration: after
// half a second of silence, 36 clicks 500 ms apart (four higher ones to listen to, then 32 to tap
// on), and half a second after the last. Each click is at full level on its first sample.
// Usage: calibration-clicks [RESOURCE_DIR]

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "OggWriter.h"
#include "Synth.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLeadSeconds = 0.5;
constexpr double kIntervalSeconds = 0.5;
constexpr int kListenClicks = 4;
constexpr int kTapClicks = 32;
constexpr double kClickSeconds = 0.04;
constexpr uint32_t kSerial = 0x636c6b73;

// A wood-block tick: two inharmonic partials that start at their crest and die in 40 ms.
void addClick(std::vector<float>& out, size_t start, double pitch) {
    const size_t length = static_cast<size_t>(kClickSeconds * demo::kSampleRate);
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / demo::kSampleRate;
        const double v = 0.7 * std::cos(kTwoPi * pitch * t) * std::exp(-t * 90.0) +
                         0.3 * std::cos(kTwoPi * pitch * 2.76 * t) * std::exp(-t * 160.0);
        out[start + i] = static_cast<float>(0.9 * v);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(
            stderr,
            "usage: calibration-clicks [RESOURCE_DIR]\n  writes RESOURCE_DIR/calibration/clicks.ogg\n");
        return 2;
    }
    const std::filesystem::path folder =
        std::filesystem::path(argc > 1 ? argv[1] : TAIKO_RESOURCE_DIR) / "calibration";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const int clicks = kListenClicks + kTapClicks;
    const double seconds = kLeadSeconds + clicks * kIntervalSeconds;
    std::vector<float> samples(static_cast<size_t>(seconds * demo::kSampleRate), 0.f);
    for (int k = 0; k < clicks; ++k) {
        const auto start =
            static_cast<size_t>(std::lround((kLeadSeconds + k * kIntervalSeconds) * demo::kSampleRate));
        addClick(samples, start, k < kListenClicks ? 2400.0 : 1600.0);
    }
    const std::string path = (folder / "clicks.ogg").string();
    if (ec || !demo::writeOgg(path, {&samples}, demo::kSampleRate, 0.4f, kSerial, "Calibration clicks")) {
        std::fprintf(stderr, "calibration-clicks: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
