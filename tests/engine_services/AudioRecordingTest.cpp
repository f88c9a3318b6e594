/*
 * Plays constant-level sounds against a clock that the tests set by hand, then writes the virtual
 * device's recording to a WAV file and decodes it to check single samples. Each play, pause or
 * volume change takes the clock's value at the time of the call, so now_ must be moved forward
 * before the call it is meant to time. The recording runs up to the clock's value when it is
 * written. The device, the audio engine and the search paths are global, so the fixture resets
 * them after each test.
 */
#include "engine/backend/headless/AudioRecording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/backend/headless/VirtualAudioDevice.h"

namespace {

using engine::AudioEngine;
using engine::DecodedSound;

class AudioRecordingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every sample 0.5, so the mix shows each voice's volume directly.
        test::writeWav(dir_.file("half.wav"), 44100, 44100, 16384);
        test::writeWav(dir_.file("slow.wav"), 22050, 2205, 16384);
        saved_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({dir_.path()});
        engine::installVirtualAudio([this] { return now_; }, dir_.file("out.wav"));
    }
    void TearDown() override {
        engine::SimpleAudioEngine::getInstance().end();
        engine::setAudioDevice(nullptr);
        engine::FileUtils::getInstance().setSearchPaths(saved_);
    }
    DecodedSound recorded() {
        EXPECT_TRUE(engine::writeVirtualAudioRecording());
        DecodedSound out;
        EXPECT_TRUE(engine::decodeSound(dir_.file("out.wav"), out));
        return out;
    }
    // The left sample at clock time `seconds`.
    static float at(const DecodedSound& sound, double seconds) {
        // The samples are interleaved in stereo, so the frame number is doubled to reach the left
        // one, and adding 1 would give the right.
        return sound.samples[2 * static_cast<size_t>(seconds * 44100)];
    }

    test::TempDir dir_;
    std::vector<std::string> saved_;
    double now_ = 0.0;
};

TEST_F(AudioRecordingTest, MixesVoicesAtTheirClockTimesAndVolumes) {
    now_ = 0.25;
    int effect = AudioEngine::play2d("half.wav", false, 0.5f);
    now_ = 0.35;
    AudioEngine::stop(effect);
    now_ = 0.5;
    int music = AudioEngine::play2d("half.wav", false, 1.f);
    now_ = 0.6;
    AudioEngine::pause(music);
    now_ = 0.8;
    AudioEngine::resume(music);
    now_ = 0.9;
    AudioEngine::setVolume(music, 0.5f);
    now_ = 0.95;
    AudioEngine::play2d("half.wav", false, 1.f);
    now_ = 1.0;
    AudioEngine::stopAll();
    now_ = 1.2;
    DecodedSound mix = recorded();
    // The clock stands at 1.2 s, and 1.2 * 44100 = 52920 frames, with silence after the last sound
    // included.
    ASSERT_EQ(mix.frames(), 52920);
    // Sample-exact edges: the effect covers frames 11025 to 15434.
    EXPECT_EQ(mix.samples[2 * 11024], 0.f);
    // The effect starts at 0.25 * 44100 = 11025 and stops before 0.35 * 44100 = 15435. Its level
    // is the sample's 0.5 times the volume of 0.5.
    EXPECT_FLOAT_EQ(mix.samples[2 * 11025], 0.25f);
    EXPECT_FLOAT_EQ(mix.samples[2 * 15434 + 1], 0.25f);
    EXPECT_EQ(mix.samples[2 * 15435], 0.f);
    const struct {
        double time;
        float level;
    } table[] = {{0.1, 0.f},   {0.3, 0.25f},  {0.4, 0.f},    {0.55, 0.5f}, {0.7, 0.f},
                 {0.85, 0.5f}, {0.92, 0.25f}, {0.97, 0.75f}, {1.1, 0.f}};
    // At 0.97 s two voices add up: the music at 0.5 * 0.5 = 0.25 and the last sound at 0.5 give
    // 0.75. At 0.7 s the music is paused and leaves silence.
    for (const auto& row : table) EXPECT_FLOAT_EQ(at(mix, row.time), row.level) << row.time;
}

TEST_F(AudioRecordingTest, SoundsEndOnTheirOwnAndOtherRatesKeepTheirLength) {
    AudioEngine::play2d("slow.wav", false, 1.f);  // 0.1 s at 22.05 kHz
    now_ = 0.2;
    DecodedSound mix = recorded();
    // The file has half the output rate and must be resampled. Played without that, its 2205
    // frames would last only 0.05 s. The tolerance allows for interpolation.
    EXPECT_NEAR(at(mix, 0.05), 0.5f, 1e-4);
    EXPECT_NEAR(at(mix, 0.099), 0.5f, 1e-4);
    EXPECT_EQ(at(mix, 0.101), 0.f);
}

TEST_F(AudioRecordingTest, NoRecordingWithoutAPath) {
    // Installing again replaces the device from the set-up, this time with no output path, so
    // there is nowhere to write and the call returns false.
    engine::installVirtualAudio([this] { return now_; });
    EXPECT_FALSE(engine::writeVirtualAudioRecording());
}

}  // namespace
