#include "engine/backend/common/MixerAudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SoundAnalysis.h"
#include "TestFiles.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/MainThreadQueue.h"
#include "engine/SimpleAudioEngine.h"
#include "support/ScopedEnvironment.h"

namespace {

using namespace std::chrono_literals;
using engine::AudioEngine;
using engine::AudioState;

const std::string kTone = std::string(TAIKO_TEST_DATA) + "/audio/tone-0.5s.ogg";

// Drains the main-thread queue like the director until `done` holds (bounded).
bool runUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::MainThreadQueue::getInstance().drain(0.0);
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class MixerDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Never a real sound card in tests.
        env_.set("SDL_AUDIODRIVER", "dummy");
        ASSERT_TRUE(engine::installMixerAudio(512));
        test::writeWav(dir_.file("don.wav"), 44100, 4410);
    }
    void TearDown() override { engine::setAudioDevice(nullptr); }

    test::ScopedEnvironment env_;
    test::TempDir dir_;
};

// Run with the parameter false, id-based plays stream through the free music stream; with true,
// the files are preloaded and play from memory on mixer channels.
class MixerAudioTest : public MixerDeviceTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Starts an id-based play the way the parameter asks.
    static int play(const std::string& path, bool loop, float volume = 1.f, bool paused = false) {
        if (GetParam() && !AudioEngine::preload(path)) return -1;
        return AudioEngine::play2d(path, loop, volume, paused);
    }
};

TEST_F(MixerDeviceTest, OpensWithASmallBuffer) {
    double latency = engine::mixerOutputLatency();
    EXPECT_GT(latency, 0.0);
    EXPECT_LE(latency, 512.0 / 44100.0 + 1e-9);
}

TEST_P(MixerAudioTest, PlaysOggMp3AndWavToTheirEndAndCallsBack) {
    test::writeWav(dir_.file("tone.wav"), 22050, 11025);
    const std::string data = std::string(TAIKO_TEST_DATA) + "/audio/";
    // MP3 decoders differ in how much of the encoder's padding they trim.
    const std::vector<std::pair<std::string, float>> files = {
        {data + "tone-0.5s.ogg", 0.01f}, {data + "tone-0.5s.mp3", 0.03f}, {dir_.file("tone.wav"), 0.001f}};
    for (const auto& [path, tolerance] : files) {
        int id = play(path, false, 0.8f);
        ASSERT_GE(id, 0) << path;
        EXPECT_NEAR(AudioEngine::getDuration(id), 0.5f, tolerance) << path;
        bool finished = false;
        int finishedId = -1;
        AudioEngine::setFinishCallback(id, [&](int audioId, const std::string&) {
            finished = true;
            finishedId = audioId;
        });
        ASSERT_TRUE(runUntil([&] { return AudioEngine::getCurrentTime(id) > 0.05f || finished; })) << path;
        EXPECT_FALSE(finished) << path;
        ASSERT_TRUE(runUntil([&] { return finished; })) << path;
        EXPECT_EQ(finishedId, id);
        EXPECT_EQ(AudioEngine::getState(id), AudioState::Error);
    }
}

TEST_P(MixerAudioTest, SeekPauseAndResume) {
    int id = play(kTone, false, 1.f, true);
    ASSERT_GE(id, 0);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Paused);
    ASSERT_TRUE(AudioEngine::setCurrentTime(id, 0.3f));
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.3f, 1e-4);
    EXPECT_FALSE(AudioEngine::setCurrentTime(id, 2.0f));
    std::this_thread::sleep_for(50ms);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.3f, 1e-4);

    bool finished = false;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    AudioEngine::resume(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    ASSERT_TRUE(runUntil([&] { return AudioEngine::getCurrentTime(id) > 0.32f || finished; }));
    AudioEngine::pause(id);
    const float pausedAt = AudioEngine::getCurrentTime(id);
    EXPECT_GE(pausedAt, 0.3f);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(AudioEngine::getCurrentTime(id), pausedAt);
    AudioEngine::resume(id);
    ASSERT_TRUE(runUntil([&] { return finished; }));
}

TEST_P(MixerAudioTest, LoopingPlayKeepsGoingAndStopsWithoutCallBack) {
    int id = play(kTone, true);
    ASSERT_GE(id, 0);
    bool finished = false;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    // The position runs towards the end of the tone and starts again from the beginning (waits
    // follow the position, not the wall clock, so a slow machine only takes longer).
    auto position = [id] { return AudioEngine::getCurrentTime(id); };
    ASSERT_TRUE(runUntil([&] { return position() > 0.4f || finished; }));
    ASSERT_TRUE(runUntil([&] { return position() < 0.2f || finished; }));
    EXPECT_FALSE(finished);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    // Sought near its end, the loop plays the tail and carries on from the start.
    ASSERT_TRUE(AudioEngine::setCurrentTime(id, 0.45f));
    ASSERT_TRUE(runUntil([&] { return position() < 0.4f || finished; }));
    EXPECT_FALSE(finished);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    AudioEngine::stop(id);
    runUntil([] { return true; });
    EXPECT_FALSE(finished);
}

TEST_F(MixerDeviceTest, SimplePlayerStreamsMusicAndPlaysEffects) {
    auto& simple = engine::SimpleAudioEngine::getInstance();
    simple.playBackgroundMusic(kTone, false);
    EXPECT_TRUE(simple.isBackgroundMusicPlaying());
    simple.preloadEffect(dir_.file("don.wav"));
    EXPECT_GE(simple.playEffect(dir_.file("don.wav")), 0);
    EXPECT_EQ(simple.playEffect(dir_.file("missing.wav")), -1);
    ASSERT_TRUE(runUntil([&] { return !simple.isBackgroundMusicPlaying(); }));
}

TEST_F(MixerDeviceTest, IdPlaysShareTheStreamWithDecodedOnes) {
    // The first play takes the music stream, the second (a voice over the music) plays decoded.
    int music = AudioEngine::play2d(kTone);
    int voice = AudioEngine::play2d(kTone);
    ASSERT_GE(music, 0);
    ASSERT_GE(voice, 0);
    int finished = 0;
    AudioEngine::setFinishCallback(music, [&](int, const std::string&) { ++finished; });
    AudioEngine::setFinishCallback(voice, [&](int, const std::string&) { ++finished; });
    EXPECT_EQ(AudioEngine::getState(music), AudioState::Playing);
    EXPECT_EQ(AudioEngine::getState(voice), AudioState::Playing);
    ASSERT_TRUE(runUntil([&] { return finished == 2; }));
    // The simple player's music takes the stream from an id-based play.
    int song = AudioEngine::play2d(kTone, true);
    engine::SimpleAudioEngine::getInstance().playBackgroundMusic(kTone, true);
    EXPECT_EQ(AudioEngine::getState(song), AudioState::Error);
    EXPECT_TRUE(engine::SimpleAudioEngine::getInstance().isBackgroundMusicPlaying());
}

TEST_P(MixerAudioTest, HeardPositionTrailsTheMixedSamplesByTheLatency) {
    const int id = play(kTone, false);
    ASSERT_GE(id, 0);
    engine::AudioDevice& device = *engine::getAudioDevice();
    double latest = -1.0;
    ASSERT_TRUE(runUntil([&] {
        const std::optional<double> heard = AudioEngine::getHeardTime(id);
        if (!heard) return AudioEngine::getState(id) == AudioState::Error;
        // A decoded voice counts the samples it mixed: what is heard is at most that, and at
        // least that less one buffer being heard, one queued and one handed since.
        if (GetParam()) {
            const double mixed = AudioEngine::getCurrentTime(id);
            EXPECT_LE(*heard, mixed + 1e-6);
            EXPECT_GE(*heard, mixed - 3 * device.outputLatency() - 1e-6);
        }
        EXPECT_LT(*heard, 0.5 + 1e-6);
        latest = std::max(latest, *heard);
        return false;
    }));
    EXPECT_GT(latest, 0.3);
    EXPECT_GT(device.outputLatency(), 0.0);
    EXPECT_LE(device.outputLatency(), 512.0 / 44100.0 + 1e-9);
}

TEST_P(MixerAudioTest, APausedVoiceIsNotHeardAndGoesOnFromWhereItPaused) {
    const int id = play(kTone, false);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(runUntil([&] { return AudioEngine::getHeardTime(id).value_or(0.0) > 0.1; }));
    AudioEngine::pause(id);
    EXPECT_FALSE(AudioEngine::getHeardTime(id));
    const double pausedAt = AudioEngine::getCurrentTime(id);
    AudioEngine::resume(id);
    // Heard again one latency later, from the paused sample on.
    ASSERT_TRUE(runUntil([&] { return AudioEngine::getHeardTime(id).value_or(-1.0) >= pausedAt; }));
    EXPECT_LT(*AudioEngine::getHeardTime(id), pausedAt + 0.1);
    AudioEngine::stop(id);
}

// SDL's disk driver writes what the mixer outputs (16-bit stereo at 44.1 kHz), in real time.
class MixerStretchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        env_.set("SDL_AUDIODRIVER", "disk");
        env_.set("SDL_DISKAUDIOFILE", dir_.file("out.raw"));
        test::writeTone(dir_.file("tone.wav"), 1.0, 440.0);
    }
    void TearDown() override { engine::setAudioDevice(nullptr); }
    // Closes the device and reads what it wrote, interleaved stereo.
    std::vector<int16_t> writtenSamples() {
        engine::setAudioDevice(nullptr);
        std::ifstream in(dir_.file("out.raw"), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<int16_t> out(bytes.size() / 2);
        std::memcpy(out.data(), bytes.data(), 2 * out.size());
        return out;
    }
    std::vector<float> written() {
        std::vector<float> out;
        for (int16_t sample : writtenSamples()) out.push_back(sample / 32768.f);
        return out;
    }
    // Plays the tone, streamed or decoded; its id.
    int playTone(bool decoded) {
        const std::string tone = dir_.file("tone.wav");
        if (decoded && !AudioEngine::preload(tone)) return -1;
        return AudioEngine::play2d(tone);
    }
    test::ScopedEnvironment env_;
    test::TempDir dir_;
};

// The song streams (or plays decoded) until its speed changes, at its start or once it has
// played for a while, then plays on from the same place through the stretcher: one unbroken tone
// at its pitch, whose length is the part before the change plus the rest over the speed.
TEST_F(MixerStretchTest, TheMixerPlaysOnFromTheSamePlaceStretchedAtItsPitch) {
    const struct {
        double changeAfter;
        bool decoded;
    } table[] = {{0.0, false}, {0.3, false}, {0.3, true}};
    for (const auto& row : table) {
        const double changeAfter = row.changeAfter;
        SCOPED_TRACE(testing::Message() << changeAfter << (row.decoded ? " decoded" : " streamed"));
        ASSERT_TRUE(engine::installMixerAudio(512));
        const int id = playTone(row.decoded);
        ASSERT_GE(id, 0);
        bool finished = false;
        AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
        ASSERT_TRUE(runUntil(
            [&] { return AudioEngine::getHeardTime(id) && AudioEngine::getCurrentTime(id) >= changeAfter; }));
        // No jump in what is heard: at most the time the change took (it decodes the song).
        const double startMs = engine::steadyMillis();
        const std::optional<double> heardBefore = AudioEngine::getHeardTime(id);
        ASSERT_TRUE(AudioEngine::setSpeed(id, 0.75));
        const std::optional<double> heardAfter = AudioEngine::getHeardTime(id);
        const double tookSeconds = (engine::steadyMillis() - startMs) / 1000;
        const double changedAt = AudioEngine::getCurrentTime(id);
        ASSERT_TRUE(heardBefore && heardAfter);
        EXPECT_GE(*heardAfter, *heardBefore - 0.001);
        EXPECT_LE(*heardAfter, *heardBefore + tookSeconds + 0.001);
        // Never heard before it is mixed; heard to near the end.
        double heard = -1.0;
        ASSERT_TRUE(runUntil([&] {
            if (const std::optional<double> now = AudioEngine::getHeardTime(id)) {
                EXPECT_LE(*now, AudioEngine::getCurrentTime(id) + 0.001);
                heard = std::max(heard, *now);
            }
            return finished;
        }));
        EXPECT_GT(heard, 0.9);
        const std::vector<float> out = written();
        const std::vector<test::Burst> sound = test::bursts(out, 44100, 0.05f, 0.02);
        ASSERT_EQ(sound.size(), 1u);
        const double length = changedAt + (1.0 - changedAt) / 0.75;
        EXPECT_NEAR(sound[0].end - sound[0].begin, length, 0.02);
        const double middle = (sound[0].begin + sound[0].end) / 2;
        EXPECT_NEAR(test::strongestHertz(out, 44100, middle - 0.2, middle + 0.2, 400, 480), 440.0, 2.0);
    }
}

TEST_P(MixerAudioTest, AStretchedVoicePausesAndGoesOnFromWhereItPaused) {
    const int id = play(kTone, false);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(AudioEngine::setSpeed(id, 0.75));
    ASSERT_TRUE(runUntil([&] { return AudioEngine::getHeardTime(id).value_or(0.0) > 0.1; }));
    AudioEngine::pause(id);
    EXPECT_FALSE(AudioEngine::getHeardTime(id));
    const double pausedAt = AudioEngine::getCurrentTime(id);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(AudioEngine::getCurrentTime(id), pausedAt);
    AudioEngine::resume(id);
    // Heard from a little before the paused sample (what is on its way to the speaker) on.
    const std::optional<double> resumed = AudioEngine::getHeardTime(id);
    ASSERT_TRUE(resumed);
    EXPECT_LE(*resumed, pausedAt);
    EXPECT_GT(*resumed, pausedAt - 3 * engine::getAudioDevice()->outputLatency());
    ASSERT_TRUE(runUntil([&] { return AudioEngine::getHeardTime(id).value_or(-1.0) >= pausedAt; }));
    EXPECT_LT(*AudioEngine::getHeardTime(id), pausedAt + 0.1);
    AudioEngine::stop(id);
}

// Back at speed 1, a seek leaves the stretcher: the rest is the song's own samples.
TEST_F(MixerStretchTest, SoughtAtSpeedOneTheSongPlaysAsItIs) {
    std::vector<int16_t> tone(44100);
    for (int i = 0; i < 44100; ++i) {
        const double t = i / 44100.0;  // as test::writeTone computes it
        tone[i] = static_cast<int16_t>(std::lround(16384 * std::sin(2 * std::numbers::pi * 440.0 * t)));
    }
    for (const bool decoded : {false, true}) {
        SCOPED_TRACE(decoded ? "decoded" : "streamed");
        ASSERT_TRUE(engine::installMixerAudio(512));
        const int id = playTone(decoded);
        ASSERT_GE(id, 0);
        ASSERT_TRUE(AudioEngine::setSpeed(id, 0.75));
        ASSERT_TRUE(runUntil([&] { return AudioEngine::getCurrentTime(id) > 0.2; }));
        ASSERT_TRUE(AudioEngine::setSpeed(id, 1.0));
        ASSERT_TRUE(AudioEngine::setCurrentTime(id, 0.5f));
        bool finished = false;
        AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
        ASSERT_TRUE(runUntil([&] { return finished; }));
        const std::vector<int16_t> out = writtenSamples();
        // The left side holds the tone's last 0.4 s sample for sample, give or take the one that
        // SDL's conversion of the mono file may round by.
        std::vector<int16_t> left(out.size() / 2);
        for (size_t i = 0; i < left.size(); ++i) left[i] = out[2 * i];
        const auto near = [](int16_t a, int16_t b) { return std::abs(a - b) <= 1; };
        EXPECT_NE(std::search(left.begin(), left.end(), tone.begin() + 26460, tone.end(), near), left.end());
    }
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerAudioTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Decoded" : "Streamed"; });

}  // namespace
