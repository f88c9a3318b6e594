// The default theme's generated sounds: every file the sound list names decodes, each lasts as
// long as intended, and the drum hits start at full level.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Ends in a slash because the tests append bare file names.
const std::string kSoundDir = std::string(TAIKO_RESOURCE_DIR) + "/theme/default/se/";

// Samples of all channels are interleaved in one vector, hence frames times channels, while the
// read itself counts in frames. A file that ends before its stated length gives false.
bool readWav(const std::string& path, std::vector<float>& samples, double& seconds) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return false;
    samples.resize(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    seconds = static_cast<double>(info.frames) / info.samplerate;
    return read == info.frames;
}

// The -1 asks vorbisfile for the length of the whole file. A file that can't be opened returns
// -1.0, which fails the lower bound in ComboVoicesDecode, so no separate check is needed there.
double oggSeconds(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return -1.0;
    const double seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    return seconds;
}

TEST(ThemeSoundsTest, DrumHitsHaveTheirLengthsAndStartAtFullLevel) {
    struct Case {
        const char* file;
        double seconds;
        bool fullAtOnce;
    };
    for (const Case& c :
         {Case{"dong.wav", 0.25, true}, Case{"ka.wav", 0.12, true}, Case{"balloon.wav", 0.35, false}}) {
        SCOPED_TRACE(c.file);
        std::vector<float> samples;
        double seconds = 0.0;
        ASSERT_TRUE(readWav(kSoundDir + c.file, samples, seconds));
        EXPECT_NEAR(seconds, c.seconds, 0.005);
        float peak = 0.0f;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.8f);
        if (c.fullAtOnce) {
            // Measured against the sound's own peak: with a peak of 0.9 the first sample must
            // exceed 0.54.
            EXPECT_GT(std::abs(samples.front()), 0.6f * peak);
        }
        EXPECT_LT(std::abs(samples.back()), 0.01f);
    }
}

TEST(ThemeSoundsTest, ComboVoicesDecode) {
    std::vector<std::string> names{"fullcombo.ogg", "combo50.ogg"};
    // Adds ten names, combo100 to combo1000 in steps of 100.
    for (int combo = 100; combo <= 1000; combo += 100)
        names.push_back("combo" + std::to_string(combo) + ".ogg");
    for (const std::string& name : names) {
        const double seconds = oggSeconds(kSoundDir + name);
        EXPECT_GT(seconds, 0.5) << name;
        EXPECT_LT(seconds, 3.0) << name;
    }
}

}  // namespace
