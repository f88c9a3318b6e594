// The one call that assembles the engine without a window: clock, audio and dialog follow the
// stepped frames together, and go again with it.

#include "engine/backend/headless/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestFiles.h"
#include "engine/AudioDevice.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/TextEntryDialog.h"

namespace {

TEST(HeadlessEngine, ClockAudioAndDialogFollowTheSteppedFrames) {
    test::TempDir dir;
    test::writeWav(dir.file("song.wav"), 8000, 4000);  // 0.5 s
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    double virtualMs = 0.0;
    {
        auto headless = engine::createHeadlessEngine();
        ASSERT_TRUE(headless);
        director.setBackend(&headless->backend());
        EXPECT_EQ(engine::getTextEntryDialog(), &headless->dialog());
        engine::AudioDevice* audio = engine::getAudioDevice();
        ASSERT_TRUE(audio);
        const int voice = audio->play(dir.file("song.wav"), {});
        ASSERT_GE(voice, 0);
        int finished = -1;
        audio->setFinishHandler([&](int id) { finished = id; });

        const double start = engine::getMillis();
        for (int i = 0; i < 30; ++i) director.mainLoop();
        EXPECT_DOUBLE_EQ(engine::getMillis() - start, 30 * 1000.0 / 60.0);
        EXPECT_DOUBLE_EQ(headless->now() * 1000.0, engine::getMillis());
        EXPECT_EQ(finished, -1);
        EXPECT_EQ(audio->state(voice), engine::AudioState::Playing);
        for (int i = 0; i < 2; ++i) director.mainLoop();  // the first drain at or past 0.5 s
        EXPECT_EQ(finished, voice);
        virtualMs = engine::getMillis();
    }
    EXPECT_EQ(director.getBackend(), nullptr);
    EXPECT_EQ(engine::getAudioDevice(), nullptr);
    EXPECT_EQ(engine::getTextEntryDialog(), nullptr);
    EXPECT_GT(std::abs(engine::getMillis() - virtualMs), 1000.0);  // the steady clock again
    director.reset();
}

}  // namespace
