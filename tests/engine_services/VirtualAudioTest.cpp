/*
 * Checks audio playback on a virtual device whose time comes from a function the test supplies,
 * through both the id-based AudioEngine and SimpleAudioEngine. The fixture writes short sound
 * files, makes their folder the search path and lets the device read now_. Positions, states and
 * ends follow from that clock, so nothing waits for real time and the tests can step to just
 * before and just after an end. Finish callbacks come while advance() runs, so a test that moves
 * now_ without it would not see them.
 */
#include "engine/backend/headless/VirtualAudioDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/MainThreadQueue.h"
#include "engine/SimpleAudioEngine.h"

namespace {

using engine::AudioEngine;
using engine::AudioState;

class VirtualAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::writeWav(dir_.file("song.wav"), 8000, 12000);  // 1.5 s
        test::writeWav(dir_.file("don.wav"), 8000, 800);     // 0.1 s
        test::writeFile(dir_.file("broken.ogg"), "OggS but not really");
        // The search paths belong to a singleton, so they are put back in TearDown for the tests
        // that follow.
        saved_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({dir_.path()});
        // The clock reads now_ through `this`, so the device must be removed before the fixture
        // goes.
        engine::installVirtualAudio([this] { return now_; });
    }
    void TearDown() override {
        engine::setAudioDevice(nullptr);
        engine::FileUtils::getInstance().setSearchPaths(saved_);
    }
    // One frame of the director: time moves on, then the queue is drained.
    void advance(double seconds) {
        // The clock moves first, so a callback run by the drain already sees the new time, and a
        // sound it starts begins there.
        now_ += seconds;
        engine::MainThreadQueue::getInstance().drain(now_);
    }

    test::TempDir dir_;
    std::vector<std::string> saved_;
    // Starting away from zero exposes a position counted from the clock's zero instead of from the
    // start of the play.
    double now_ = 100.0;
};

TEST_F(VirtualAudioTest, ReadsRealDurations) {
    EXPECT_DOUBLE_EQ(engine::readSoundDuration(dir_.file("song.wav")), 1.5);
    EXPECT_DOUBLE_EQ(engine::readSoundDuration(std::string(TAIKO_TEST_DATA) + "/audio/tone-0.5s.ogg"), 0.5);
    // MP3 stores whole frames of samples, so its length need not match the source exactly; the WAV
    // and Ogg lengths above are exact.
    EXPECT_NEAR(engine::readSoundDuration(std::string(TAIKO_TEST_DATA) + "/audio/tone-0.5s.mp3"), 0.5, 0.03);
    // An unreadable file and a missing one both give -1, so the result does not tell them apart.
    EXPECT_EQ(engine::readSoundDuration(dir_.file("broken.ogg")), -1.0);
    EXPECT_EQ(engine::readSoundDuration(dir_.file("missing.wav")), -1.0);
}

TEST_F(VirtualAudioTest, FinishCallbackComesWhenTheMusicWouldEnd) {
    int id = AudioEngine::play2d("song.wav", false, 0.5f);
    ASSERT_GE(id, 0);
    std::vector<std::pair<int, std::string>> finished;
    AudioEngine::setFinishCallback(
        id, [&](int audioId, const std::string& path) { finished.emplace_back(audioId, path); });
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(id), 1.5f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.5f);

    advance(1.0);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), 1.0f);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    // 1.49 s in, the 1.5 s song still plays; the next 0.02 s takes it to 1.51 s and past its end.
    advance(0.49);
    EXPECT_TRUE(finished.empty());
    advance(0.02);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], std::make_pair(id, std::string("song.wav")));
    // A finished play is forgotten: its id gives Error, just as an id that was never handed out
    // does.
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Error);
    // A further second shows that the callback is not called again.
    advance(1.0);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(VirtualAudioTest, SeekMovesTheEnd) {
    int id = AudioEngine::play2d("song.wav");
    bool finished = false;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    advance(0.25);
    // From 1.2 s there are 0.3 s left, so the end falls between the 0.29 s and 0.31 s reached
    // below. An end still reckoned from the original start would come about a second later.
    ASSERT_TRUE(AudioEngine::setCurrentTime(id, 1.2f));
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 1.2f, 1e-6);
    // Targets past the 1.5 s length or below zero are refused, and the position stays where it
    // was.
    EXPECT_FALSE(AudioEngine::setCurrentTime(id, 1.6f));
    EXPECT_FALSE(AudioEngine::setCurrentTime(id, -0.1f));
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 1.2f, 1e-6);
    advance(0.29);
    EXPECT_FALSE(finished);
    advance(0.02);
    EXPECT_TRUE(finished);
}

TEST_F(VirtualAudioTest, PausedTimeDoesNotCount) {
    // The last argument starts the play paused, so the 5 s below pass without moving its position.
    int id = AudioEngine::play2d("song.wav", false, 1.f, true);
    ASSERT_GE(id, 0);
    bool finished = false;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Paused);
    advance(5.0);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), 0.f);
    EXPECT_FALSE(finished);

    AudioEngine::resume(id);
    advance(1.0);
    AudioEngine::pause(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Paused);
    advance(10.0);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), 1.0f);
    AudioEngine::resume(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    // One second was played before the pause, so 0.5 s remain however long the pause lasted; the
    // end has to be worked out anew on resume.
    advance(0.49);
    EXPECT_FALSE(finished);
    advance(0.02);
    EXPECT_TRUE(finished);
}

// The heard position is (elapsed − latency) × rate. With −1000 ppm and 0.04 s the rate is 0.999:
// −0.03996 s at the start and 0.95904 s after one second, while getCurrentTime ignores the latency
// and gives 0.999 s.
TEST_F(VirtualAudioTest, HeardPositionFollowsDriftAndLatency) {
    struct Case {
        double ppm;
        double latency;
    };
    for (const Case c : {Case{0, 0}, Case{1000, 0}, Case{-1000, 0}, Case{0, 0.04}, Case{-1000, 0.04}}) {
        // Drift and latency are set before the play starts, so the whole play runs under one rate.
        engine::setVirtualAudioDrift(c.ppm);
        engine::setVirtualAudioLatency(c.latency);
        const double rate = 1.0 + c.ppm * 1e-6;
        const int id = AudioEngine::play2d("song.wav");
        ASSERT_GE(id, 0);
        EXPECT_DOUBLE_EQ(engine::getAudioDevice()->outputLatency(), c.latency);
        // Nothing is heard for one latency after the start.
        EXPECT_NEAR(*AudioEngine::getHeardTime(id), -c.latency * rate, 1e-9);
        advance(1.0);
        EXPECT_NEAR(*AudioEngine::getHeardTime(id), (1.0 - c.latency) * rate, 1e-9) << c.ppm;
        EXPECT_NEAR(AudioEngine::getCurrentTime(id), rate, 1e-6);
        ASSERT_TRUE(AudioEngine::setCurrentTime(id, 0.25f));
        // The seek target is a position in the file, so it is not scaled by the rate; the latency
        // still is. For −1000 ppm and 0.04 s this gives 0.25 − 0.03996 = 0.21004 s.
        EXPECT_NEAR(*AudioEngine::getHeardTime(id), 0.25 - c.latency * rate, 1e-9);
        AudioEngine::pause(id);
        // The result is an optional: a paused or stopped play has no heard position, so callers
        // must test it before reading it.
        EXPECT_FALSE(AudioEngine::getHeardTime(id));
        AudioEngine::stop(id);
        EXPECT_FALSE(AudioEngine::getHeardTime(id));
    }
}

TEST_F(VirtualAudioTest, TheSimplePlayersMusicIsHeardToo) {
    auto& simple = engine::SimpleAudioEngine::getInstance();
    EXPECT_FALSE(simple.getBackgroundMusicHeardTime());
    simple.playBackgroundMusic("song.wav");
    advance(0.5);
    EXPECT_DOUBLE_EQ(*simple.getBackgroundMusicHeardTime(), 0.5);
    // 0.5 + 1.1 = 1.6 s, beyond the 1.5 s song, which does not loop unless asked to.
    advance(1.1);  // past its end
    EXPECT_FALSE(simple.getBackgroundMusicHeardTime());
    simple.stopBackgroundMusic();
}

TEST_F(VirtualAudioTest, LoopsWrapAndNeverFinish) {
    int id = AudioEngine::play2d("song.wav", true);
    bool finished = false;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    // The wraps at 1.5 s and 3 s are crossed in small steps; 4 s minus two rounds leaves 1 s. The
    // tolerance below allows for the error of adding 0.04 a hundred times.
    for (int frame = 0; frame < 100; ++frame) advance(0.04);  // 4 s
    EXPECT_FALSE(finished);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 1.0f, 1e-4);
}

TEST_F(VirtualAudioTest, StoppedPlaysDoNotCallBack) {
    int a = AudioEngine::play2d("song.wav");
    // Two plays of one file get ids of their own, so stopping one must not touch the other.
    int b = AudioEngine::play2d("song.wav");
    ASSERT_NE(a, b);
    int calls = 0;
    AudioEngine::setFinishCallback(a, [&](int, const std::string&) { ++calls; });
    AudioEngine::setFinishCallback(b, [&](int, const std::string&) { ++calls; });
    AudioEngine::stop(a);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::Error);
    EXPECT_EQ(AudioEngine::getState(b), AudioState::Playing);
    AudioEngine::stopAll();
    // Long enough for both plays to have ended; neither the single stop nor stopAll may leave a
    // callback behind.
    advance(2.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(VirtualAudioTest, FinishCallbackMayStartTheFileAgain) {
    // The song-select preview restarts itself from its demo start when it ends.
    std::vector<int> ids{AudioEngine::play2d("song.wav")};
    // Captures itself by reference, so each new play gets the same callback and the chain goes on;
    // `again` has to live as long as a play may still call it.
    AudioEngine::FinishCallback again = [&](int, const std::string& path) {
        int next = AudioEngine::play2d(path);
        AudioEngine::setCurrentTime(next, 1.0f);
        AudioEngine::setFinishCallback(next, again);
        ids.push_back(next);
    };
    AudioEngine::setFinishCallback(ids[0], again);
    // The first play ends inside this step. Its successor starts at 1.0 s and has 0.5 s left,
    // which the 0.51 s below outlasts.
    advance(1.6);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(AudioEngine::getState(ids[1]), AudioState::Playing);
    advance(0.51);
    EXPECT_EQ(ids.size(), 3u);
}

TEST_F(VirtualAudioTest, UnplayableFilesGiveInvalidIds) {
    EXPECT_EQ(AudioEngine::play2d("missing.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("broken.ogg"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FALSE(AudioEngine::preload("broken.ogg"));
    EXPECT_TRUE(AudioEngine::preload("don.wav"));
    EXPECT_EQ(AudioEngine::getState(12345), AudioState::Error);
    EXPECT_EQ(AudioEngine::getCurrentTime(12345), -1.f);
    // With no device installed, even a good file gives the invalid id instead of failing harder.
    engine::setAudioDevice(nullptr);
    EXPECT_EQ(AudioEngine::play2d("song.wav"), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(VirtualAudioTest, SimplePlayerMusicAndEffects) {
    auto& simple = engine::SimpleAudioEngine::getInstance();
    simple.playBackgroundMusic("song.wav", false);
    EXPECT_TRUE(simple.isBackgroundMusicPlaying());
    advance(1.0);
    simple.playBackgroundMusic("don.wav", false);  // replaces the song
    EXPECT_TRUE(simple.isBackgroundMusicPlaying());
    // don.wav lasts 0.1 s and is over now. Had the song not been replaced, it would still have
    // about 0.4 s to go.
    advance(0.11);
    EXPECT_FALSE(simple.isBackgroundMusicPlaying());

    simple.playBackgroundMusic("song.wav", true);
    // Two full rounds of the looping song; a single play would have stopped halfway.
    advance(3.0);
    EXPECT_TRUE(simple.isBackgroundMusicPlaying());
    simple.pauseBackgroundMusic();
    EXPECT_FALSE(simple.isBackgroundMusicPlaying());
    simple.resumeBackgroundMusic();
    simple.stopBackgroundMusic();
    EXPECT_FALSE(simple.isBackgroundMusicPlaying());

    simple.preloadEffect("don.wav");
    int effect = simple.playEffect("don.wav", true);
    ASSERT_GE(effect, 0);
    // Stopping the id-based player leaves the drum effects alone.
    AudioEngine::stopAll();
    // Asked of the device itself, since effects are not among the plays that
    // AudioEngine::stopAll() ends.
    EXPECT_EQ(engine::getAudioDevice()->state(effect), AudioState::Playing);
    simple.stopEffect(effect);
    EXPECT_EQ(engine::getAudioDevice()->state(effect), AudioState::Error);
    EXPECT_EQ(simple.playEffect("missing.wav"), -1);
}

TEST_F(VirtualAudioTest, TheSimplePlayersMusicTakesTheStreamFromIdPlays) {
    // As on the real device: the first id-based play of a file not preloaded holds the stream.
    int song = AudioEngine::play2d("song.wav");
    // The stream is taken by the first play, so this second one of the same file runs as a voice
    // of its own.
    int voice = AudioEngine::play2d("song.wav");
    // Preloading keeps don.wav off the stream, so the music starting below must leave it alone.
    ASSERT_TRUE(AudioEngine::preload("don.wav"));
    int decoded = AudioEngine::play2d("don.wav", true);
    engine::SimpleAudioEngine::getInstance().playBackgroundMusic("song.wav");
    // The music takes the stream and ends the play that held it, whose id now gives Error; the
    // other two go on.
    EXPECT_EQ(AudioEngine::getState(song), AudioState::Error);
    EXPECT_EQ(AudioEngine::getState(voice), AudioState::Playing);
    EXPECT_EQ(AudioEngine::getState(decoded), AudioState::Playing);
    EXPECT_TRUE(engine::SimpleAudioEngine::getInstance().isBackgroundMusicPlaying());
    engine::SimpleAudioEngine::getInstance().stopBackgroundMusic();
}

TEST_F(VirtualAudioTest, VolumesAreClamped) {
    auto& simple = engine::SimpleAudioEngine::getInstance();
    // Volumes are held within 0 to 1 in both players: 1.5 becomes 1, −0.5 becomes 0, and 2 passed
    // to play2d becomes 1.
    simple.setEffectsVolume(1.5f);
    EXPECT_EQ(simple.getEffectsVolume(), 1.f);
    simple.setBackgroundMusicVolume(-0.5f);
    EXPECT_EQ(simple.getBackgroundMusicVolume(), 0.f);
    simple.setBackgroundMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(simple.getBackgroundMusicVolume(), 0.3f);
    int id = AudioEngine::play2d("song.wav", false, 2.f);
    EXPECT_EQ(AudioEngine::getVolume(id), 1.f);
}

}  // namespace
