// Generates the default theme's sounds into RESOURCE_DIR/theme/default/se: the drum hits, the
// balloon burst and the branch chimes synthesized here, the combo voices spoken by espeak-ng and shaped by
// sox. Usage: theme-sounds [RESOURCE_DIR]

#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "OggWriter.h"
#include "Synth.h"

// posix_spawnp takes the environment explicitly, and POSIX leaves the declaration of this variable
// to the program.
extern char** environ;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kVoiceQuality = 0.4f;

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * demo::kSampleRate), 0.0f);
}

// Scales to `peak` and fades the last few milliseconds so the sound ends without a click.
void finish(std::vector<float>& samples, float peak) {
    // The floor avoids a division by zero on silent input.
    float loudest = 1e-6f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // 441 samples, or 10 ms; a shorter sound fades over its whole length.
    const size_t fade = std::min<size_t>(samples.size(), demo::kSampleRate / 100);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= peak / loudest;
        // Counts down to 1 at the last sample, so the fade ends at 1/441 of the level.
        const size_t left = samples.size() - i;
        if (left < fade) samples[i] *= static_cast<float>(left) / static_cast<float>(fade);
    }
}

// Don: the drum head's fundamental falls quickly from 150 to 95 Hz, a second mode and a felt
// click give the crack. Every partial starts at its crest, so the hit is at full level at once.
std::vector<float> dong() {
    std::vector<float> out = silence(0.25);
    // A fixed seed makes the file come out the same on each run.
    demo::Noise noise(0x646f6e67);
    double phase = 0.0;
    float low = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / demo::kSampleRate;
        phase += kTwoPi * (95.0 + 55.0 * std::exp(-t * 45.0)) / demo::kSampleRate;
        // A one-pole low-pass takes the hiss off the noise, leaving a dull click that is gone
        // within a few hundredths of a second.
        low += (noise.next() - low) * 0.35f;
        out[i] = static_cast<float>(std::cos(phase) * std::exp(-t * 13.0) +
                                    0.35 * std::cos(phase * 1.59) * std::exp(-t * 28.0) +
                                    low * 0.9 * std::exp(-t * 160.0));
    }
    finish(out, 0.97f);
    return out;
}

// Katsu: the rim, a few inharmonic bright partials that die within a tenth of a second.
std::vector<float> ka() {
    std::vector<float> out = silence(0.12);
    demo::Noise noise(0x6b610000);
    // The columns are frequency in Hz, level and decay rate per second. Higher partials fade
    // faster: after 0.05 s the first is at about 0.11 of its start, the last below 0.01.
    const double partials[4][3] = {
        {1180.0, 1.0, 45.0}, {2410.0, 0.6, 60.0}, {3530.0, 0.4, 75.0}, {5210.0, 0.25, 95.0}};
    float previous = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / demo::kSampleRate;
        double v = 0.0;
        for (const auto& p : partials) v += p[1] * std::cos(kTwoPi * p[0] * t) * std::exp(-t * p[2]);
        const float n = noise.next();
        // The difference of neighbouring noise samples favours high frequencies, which makes a
        // bright tick at the onset.
        v += (n - previous) * 0.5 * std::exp(-t * 300.0);
        previous = n;
        out[i] = static_cast<float>(v);
    }
    finish(out, 0.9f);
    return out;
}

// Balloon: a sharp snap, a burst of air that darkens as it spreads, and a soft thump.
std::vector<float> balloon() {
    std::vector<float> out = silence(0.35);
    demo::Noise noise(0x706f7021);
    float filtered = 0.0f;
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / demo::kSampleRate;
        const float n = noise.next();
        // The filter coefficient slides from 0.98, almost unfiltered, to 0.08, which is what
        // darkens the burst. It has to stay at or below 1 for the filter to follow its input
        // without overshooting.
        const float cutoff = static_cast<float>(0.08 + 0.9 * std::exp(-t * 30.0));
        filtered += (n - filtered) * cutoff;
        phase += kTwoPi * (70.0 + 90.0 * std::exp(-t * 40.0)) / demo::kSampleRate;
        out[i] = static_cast<float>(n * std::exp(-t * 400.0) + filtered * 0.8 * std::exp(-t * 14.0) +
                                    std::sin(phase) * 0.5 * std::exp(-t * 18.0));
    }
    finish(out, 0.9f);
    return out;
}

// A branch change: three soft bell tones a fifth and an octave apart, rising for a higher branch
// and falling for a lower one.
std::vector<float> branchChime(bool up) {
    std::vector<float> out = silence(0.42);
    const double steps[3] = {1.0, 1.5, 2.0};
    for (int n = 0; n < 3; ++n) {
        const double frequency = 660.0 * steps[up ? n : 2 - n];
        const size_t start = static_cast<size_t>(n * 0.07 * demo::kSampleRate);
        for (size_t i = start; i < out.size(); ++i) {
            const double t = static_cast<double>(i - start) / demo::kSampleRate;
            const double bell =
                std::sin(kTwoPi * frequency * t) + 0.3 * std::sin(kTwoPi * frequency * 2.76 * t);
            out[i] += static_cast<float>(bell * std::exp(-t * 11.0) * std::min(1.0, t * 400.0));
        }
    }
    finish(out, 0.6f);
    return out;
}

bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = demo::kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const sf_count_t written = sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // The file is closed whether or not the write was complete, since sf_close comes first in the
    // condition. A short write or a failing close both count as failure.
    return sf_close(file) == 0 && written == static_cast<sf_count_t>(samples.size());
}

bool readWav(const std::filesystem::path& path, std::vector<float>& samples, int& rate) {
    // libsndfile expects a zeroed info when opening for reading and fills it from the file header.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return false;
    std::vector<float> frames(static_cast<size_t>(info.frames * info.channels));
    // sf_readf_float counts frames rather than single values, so the buffer needs frames times
    // channels entries. The outputs are set after this succeeds; a failed read leaves them as they
    // were.
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    if (read != info.frames) return false;
    samples.assign(static_cast<size_t>(info.frames), 0.0f);
    // Channels are averaged into mono: 0.4 left and 0.2 right give 0.3.
    for (size_t i = 0; i < samples.size(); ++i)
        for (int c = 0; c < info.channels; ++c) samples[i] += frames[i * info.channels + c] / info.channels;
    rate = info.samplerate;
    return true;
}

// Runs a program with fixed arguments (no shell); true when it exits with 0.
bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow the strings in args, which outlive the call. The cast is needed because
    // the spawn function takes non-const pointers.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Returns an error number instead of setting errno, and looks the program up in PATH.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // Waiting also reaps the child and ensures its output file is complete before the next step
    // reads it. Death by a signal counts as failure.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// file is the output name without extension; text is both spoken and handed to the Ogg writer.
struct Voice {
    const char* file;
    const char* text;
};

// Table order determines the stream serials, so inserting an entry in the middle changes the
// serials of those after it.
const Voice kVoices[] = {
    {"combo50", "fifty combo!"},          {"combo100", "one hundred combo!"},
    {"combo200", "two hundred combo!"},   {"combo300", "three hundred combo!"},
    {"combo400", "four hundred combo!"},  {"combo500", "five hundred combo!"},
    {"combo600", "six hundred combo!"},   {"combo700", "seven hundred combo!"},
    {"combo800", "eight hundred combo!"}, {"combo900", "nine hundred combo!"},
    {"combo1000", "one thousand combo!"}, {"fullcombo", "full combo!"},
};

// espeak-ng speaks, sox brightens it, adds a little room and brings it to a fixed level (no
// dither, so the result is the same every time).
bool makeVoice(const Voice& voice, const std::filesystem::path& work, const std::filesystem::path& target,
               uint32_t serial) {
    // Both scratch files are reused, so voices must be made one after another.
    const std::string spoken = (work / "spoken.wav").string();
    const std::string shaped = (work / "shaped.wav").string();
    if (!run({"espeak-ng", "-v", "en-us+announcer", "-s", "150", "-p", "62", "-a", "160", "-w", spoken,
              voice.text}))
        return false;
    // The level is lowered by 10 dB first, leaving headroom for the treble boost and reverb until
    // norm sets the final peak at −1 dB. Floating-point samples avoid rounding between the two
    // programs.
    if (!run({"sox",    "-D",  spoken, "-e",    "floating-point", "-b",  "32",     shaped,
              "gain",   "-10", "rate", "44100", "highpass",       "140", "treble", "+4",
              "reverb", "18",  "50",   "35",    "norm",           "-1"}))
        return false;
    std::vector<float> samples;
    int rate = 0;
    if (!readWav(shaped, samples, rate)) return false;
    // The rate comes from the file just read, so the encoder matches what sox delivered.
    return demo::writeOgg(target.string(), {&samples}, rate, kVoiceQuality, serial, voice.text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(
            stderr,
            "usage: theme-sounds [RESOURCE_DIR]\n  writes RESOURCE_DIR/theme/default/se (default %s)\n",
            TAIKO_RESOURCE_DIR);
        return 2;
    }
    const std::filesystem::path resources = argc > 1 ? argv[1] : TAIKO_RESOURCE_DIR;
    const std::filesystem::path se = resources / "theme" / "default" / "se";
    std::error_code ec;
    std::filesystem::create_directories(se, ec);
    if (ec) {
        std::fprintf(stderr, "theme-sounds: cannot create %s\n", se.c_str());
        return 1;
    }
    if (!writeWav(se / "dong.wav", dong()) || !writeWav(se / "ka.wav", ka()) ||
        !writeWav(se / "balloon.wav", balloon()) || !writeWav(se / "branch_up.wav", branchChime(true)) ||
        !writeWav(se / "branch_down.wav", branchChime(false))) {
        std::fprintf(stderr, "theme-sounds: cannot write the drum sounds\n");
        return 1;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "theme-sounds-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "theme-sounds: no temporary folder\n");
        return 1;
    }
    const std::filesystem::path work = pattern;
    int status = 0;
    uint32_t serial = 0x53450000;
    for (const Voice& voice : kVoices) {
        if (!makeVoice(voice, work, se / (std::string(voice.file) + ".ogg"), ++serial)) {
            std::fprintf(stderr, "theme-sounds: cannot make %s (are espeak-ng and sox installed?)\n",
                         voice.file);
            status = 1;
            break;
        }
    }
    std::filesystem::remove_all(work, ec);
    return status;
}
