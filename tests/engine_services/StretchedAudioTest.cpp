#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "SoundAnalysis.h"
#include "TestFiles.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/backend/headless/AudioRecording.h"
#include "engine/backend/headless/VirtualAudioDevice.h"

namespace {

using engine::AudioEngine;

class StretchedAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({dir_.path()});
        engine::installVirtualAudio([this] { return now_; }, dir_.file("out.wav"));
    }
    void TearDown() override {
        engine::setAudioDevice(nullptr);
        engine::FileUtils::getInstance().setSearchPaths(saved_);
    }
    std::vector<float> recorded() {
        EXPECT_TRUE(engine::writeVirtualAudioRecording());
        engine::DecodedSound out;
        EXPECT_TRUE(engine::decodeSound(dir_.file("out.wav"), out));
        return out.samples;
    }

    test::TempDir dir_;
    std::vector<std::string> saved_;
    double now_ = 0.0;
};

TEST_F(StretchedAudioTest, ATwoSecondToneLastsTwoSecondsOverTheSpeedAtItsPitch) {
    test::writeTone(dir_.file("tone.wav"), 2.0, 440.0);
    for (double speed : {0.5, 0.75, 1.25}) {
        SCOPED_TRACE(speed);
        engine::installVirtualAudio([this] { return now_; }, dir_.file("out.wav"));
        now_ = 0.0;
        const int id = AudioEngine::play2d("tone.wav");
        ASSERT_TRUE(AudioEngine::setSpeed(id, speed));
        const double length = 2.0 / speed;
        now_ = length + 0.3;
        EXPECT_NEAR(AudioEngine::getCurrentTime(id), 2.0, 1e-9);
        const std::vector<float> mix = recorded();
        const std::vector<test::Burst> sound = test::bursts(mix, 44100, 0.05f, 0.02);
        // Allowing for the stretcher's first sequence, and its last one that joins on silence.
        ASSERT_EQ(sound.size(), 1u);
        EXPECT_NEAR(sound[0].begin, 0.0, 0.025);
        EXPECT_NEAR(sound[0].end, length, 0.02);
        EXPECT_NEAR(test::strongestHertz(mix, 44100, 0.2, length - 0.2, 400, 480), 440.0, 2.0);
    }
}

// Bursts of tone at known places of the sound are heard where the heard position says those
// places are, through a speed change and a seek: the middle of each burst's energy, measured in
// the sound's time through the heard position, is the middle of the burst.
TEST_F(StretchedAudioTest, TheRecordingCarriesTheHeardPositionAcrossSpeedChangesAndSeeks) {
    // 150 ms of tone from 0.05 s into every quarter second.
    auto burstAt = [](double t) { return std::fmod(t, 0.25) >= 0.05 && std::fmod(t, 0.25) < 0.2; };
    test::writeTone(dir_.file("bursts.wav"), 6.0, 440.0, burstAt);
    // The sound's position at clock time t: at 0.75 from 0, at 1.25 from 2.3 s (position 1.725),
    // and from 4.0 at 1.25 after the seek at 3.3 s; every change falls between two bursts.
    auto expected = [](double t) {
        if (t < 2.3) return 0.75 * t;
        if (t <= 3.3) return 1.725 + 1.25 * (t - 2.3);
        return 4.0 + 1.25 * (t - 3.3);
    };
    const int id = AudioEngine::play2d("bursts.wav");
    ASSERT_TRUE(AudioEngine::setSpeed(id, 0.75));
    auto check = [&] {
        ASSERT_TRUE(AudioEngine::getHeardTime(id));
        EXPECT_NEAR(*AudioEngine::getHeardTime(id), expected(now_), 1e-9) << now_;
        EXPECT_NEAR(AudioEngine::getCurrentTime(id), expected(now_), 1e-5) << now_;
    };
    for (double t : {0.4, 2.3}) {
        now_ = t;
        check();
    }
    ASSERT_TRUE(AudioEngine::setSpeed(id, 1.25));
    for (double t : {2.6, 3.3}) {
        now_ = t;
        check();
    }
    ASSERT_TRUE(AudioEngine::setCurrentTime(id, 4.0f));
    for (double t : {3.9, 4.5}) {
        now_ = t;
        check();
    }
    const std::vector<float> mix = recorded();
    // Energy and its moment in the sound's time, per quarter second of the sound.
    std::vector<double> energy(24, 0.0);
    std::vector<double> moment(24, 0.0);
    for (size_t i = 0; i < mix.size() / 2; ++i) {
        const double position = expected(i / 44100.0);
        const auto quarter = static_cast<size_t>(position / 0.25);
        if (quarter >= energy.size()) continue;
        energy[quarter] += mix[2 * i] * mix[2 * i];
        moment[quarter] += mix[2 * i] * mix[2 * i] * position;
    }
    // Quarters played whole at one speed, their bursts' middles 0.125 s into them: each within
    // the few ms by which the stretcher places a sequence where it overlaps best, their mean
    // closer. The sought-over quarters stay silent.
    for (const std::vector<int>& piece :
         {std::vector{0, 1, 2, 3, 4, 5}, {7, 8, 9, 10}, {16, 17, 18, 19, 20, 21}}) {
        double sum = 0.0;
        for (int quarter : piece) {
            ASSERT_GT(energy[quarter], 0.0) << quarter;
            const double error = moment[quarter] / energy[quarter] - (quarter * 0.25 + 0.125);
            EXPECT_NEAR(error, 0.0, 0.007) << quarter;
            sum += error;
        }
        EXPECT_NEAR(sum / piece.size(), 0.0, 0.0025) << piece[0];
    }
    for (int quarter : {12, 13, 14, 15}) EXPECT_EQ(energy[quarter], 0.0) << quarter;
}

TEST_F(StretchedAudioTest, WhatIsHeardOneLatencyAfterASpeedChangeWasPlayedAtTheOldSpeed) {
    test::writeTone(dir_.file("tone.wav"), 3.0, 440.0);
    engine::setVirtualAudioLatency(0.04);
    const int id = AudioEngine::play2d("tone.wav");
    now_ = 1.0;
    ASSERT_TRUE(AudioEngine::setSpeed(id, 0.5));
    const struct {
        double time;
        double heard;
    } table[] = {{1.0, 0.96}, {1.02, 0.98}, {1.04, 1.0}, {1.14, 1.05}};
    for (const auto& row : table) {
        now_ = row.time;
        EXPECT_NEAR(*AudioEngine::getHeardTime(id), row.heard, 1e-9) << row.time;
    }
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 1.07, 1e-6);
}

// The stretcher's library switches on flushing tiny floats to zero as it loads; the program
// switches it off again.
TEST(StretchedAudioLibraryTest, TinyFloatsStayWhatTheyAre) {
    volatile float smallest = std::numeric_limits<float>::denorm_min();
    EXPECT_GT(smallest * 1.f, 0.f);
    EXPECT_GT(std::strtof("1e-45", nullptr), 0.f);
}

TEST_F(StretchedAudioTest, SpeedsOutsideHalfToOneAndAHalfOrUnknownVoicesAreRefused) {
    test::writeTone(dir_.file("tone.wav"), 0.5, 440.0);
    const int id = AudioEngine::play2d("tone.wav");
    const struct {
        double speed;
        bool accepted;
    } table[] = {{0.5, true},   {1.5, true},  {1.0, true},  {0.49, false},
                 {1.51, false}, {0.0, false}, {-1.0, false}};
    for (const auto& row : table) EXPECT_EQ(AudioEngine::setSpeed(id, row.speed), row.accepted) << row.speed;
    // Twenty 0.05 steps from 0.5 add up to a little over 1.5.
    double stepped = 0.5;
    for (int i = 0; i < 20; ++i) stepped += 0.05;
    EXPECT_TRUE(AudioEngine::setSpeed(id, stepped));
    EXPECT_FALSE(AudioEngine::setSpeed(id + 100, 0.75));
    auto& simple = engine::SimpleAudioEngine::getInstance();
    EXPECT_FALSE(simple.setBackgroundMusicSpeed(0.75));
    simple.playBackgroundMusic("tone.wav");
    EXPECT_TRUE(simple.setBackgroundMusicSpeed(0.75));
    now_ = 0.2;
    EXPECT_NEAR(*simple.getBackgroundMusicHeardTime(), 0.15, 1e-9);
}

}  // namespace
