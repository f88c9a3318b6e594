// The play screen's music through a pause and a retry, on either audio back end: paused with the
// clock, heard again where it stopped after the count-in, started over by a retry.

#include <gtest/gtest.h>

#include <optional>

#include "app/GameData.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/SimpleAudioEngine.h"
#include "settings/Config.h"
#include "support/PlayFixture.h"
#include "support/SilentWav.h"

namespace {

using GameScenePauseTest = test::PlayFixture;

TEST_F(GameScenePauseTest, TheMusicStopsWithTheClockAndGoesOnWhereItStopped) {
    dir_.write("song.wav", test::silentWav(8.0));
    for (int engine : {0, 1}) {
        SCOPED_TRACE(engine);
        Config::destroyInstance();
        config().tk_auto_play = true;
        config().tk_sound_engine = engine;
        ASSERT_TRUE(load("1,\n1,\n", "BPM:120\nWAVE:song.wav\n"));
        // The rules' pause, not the engine node's.
        PlayCore& core = play();
        ASSERT_TRUE(runUntilClock(1000.0));
        ASSERT_TRUE(game().isPlay());
        core.pause(engine::getMillis());
        frames(1);
        const double stood = game().clock;
        EXPECT_FALSE(game().isPlay());
        frames(120);
        EXPECT_DOUBLE_EQ(game().clock, stood);
        core.resume(engine::getMillis());
        // Three beats at 120 BPM (a frame updates at its beginning).
        frames(88);
        EXPECT_TRUE(game().isPaused());
        EXPECT_FALSE(game().isPlay());
        frames(4);
        EXPECT_FALSE(game().isPaused());
        EXPECT_TRUE(game().isPlay());
        // A second later the clock is a second on, and the music heard where the clock is.
        frames(60);
        EXPECT_NEAR(game().clock, stood + 1000.0, 20.0);
        const std::optional<double> heard =
            engine == 1 ? engine::AudioEngine::getHeardTime(game().musicId)
                        : engine::SimpleAudioEngine::getInstance().getBackgroundMusicHeardTime();
        ASSERT_TRUE(heard.has_value());
        EXPECT_NEAR(*heard * 1000.0, game().clockAt(engine::getMillis()), 2.0);

        // A retry plays the music from its beginning when the clock reaches it again.
        game().restart();
        EXPECT_FALSE(game().isPlay());
        frames(1);
        EXPECT_LT(game().clock, -2000.0);
        ASSERT_TRUE(runUntilClock(-100.0));
        EXPECT_FALSE(game().isPlay());
        ASSERT_TRUE(runUntilClock(500.0));
        EXPECT_TRUE(game().isPlay());
        ASSERT_TRUE(runToEnd());
        EXPECT_EQ(game().gauge.counts[0], 2) << "the retried play's counts only";
        endPlay();
    }
}

TEST_F(GameScenePauseTest, APracticeMovedWhilePausedHearsTheMusicFromItsNewPlace) {
    dir_.write("song.wav", test::silentWav(12.0));
    for (int engine : {0, 1}) {
        SCOPED_TRACE(engine);
        Config::destroyInstance();
        config().tk_auto_play = true;
        config().tk_sound_engine = engine;
        // Five measures of 2 s.
        ASSERT_TRUE(load("1,\n1,\n1,\n1,\n1,\n", "BPM:120\nWAVE:song.wav\n"));
        GameData::getInstance()->practice = PracticeOptions{0, std::nullopt, 0.75};
        PlayCore& core = play();
        ASSERT_TRUE(core.isPractice());
        EXPECT_FALSE(GameData::getInstance()->practice.has_value()) << "taken by the play";
        ASSERT_TRUE(runUntilClock(3000.0));
        core.pause(engine::getMillis());
        frames(1);
        core.moveMeasure(2);
        EXPECT_EQ(core.currentMeasure(), 3);
        // The lead-in is the measure before.
        EXPECT_DOUBLE_EQ(core.clock, 4000.0);
        core.resume(engine::getMillis());
        // Three beats at 120 BPM heard at 0.75, then a second.
        frames(120 + 60);
        EXPECT_FALSE(core.isPaused());
        const std::optional<double> heard =
            engine == 1 ? engine::AudioEngine::getHeardTime(game().musicId)
                        : engine::SimpleAudioEngine::getInstance().getBackgroundMusicHeardTime();
        ASSERT_TRUE(heard.has_value());
        EXPECT_NEAR(*heard * 1000.0, core.clockAt(engine::getMillis()), 2.0);
        EXPECT_GT(core.clock, 4000.0);
        endPlay();
    }
}

}  // namespace
