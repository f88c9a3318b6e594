// `taiko --play CHART --speed S`: the recording of a headless practice holds the music stretched to
// 1 ÷ S of its length at its own pitch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/AudioRecording.h"
#include "engine_services/SoundAnalysis.h"
#include "engine_services/TestFiles.h"
#include "support/ScopedEnvironment.h"
#include "support/TaikoTool.h"
#include "support/TempDir.h"

namespace {

TEST(PracticeLaunch, TheRecordedMusicIsStretchedByTheSpeedWithItsPitchKept) {
    test::TempDir dir;
    test::ScopedEnvironment env;
    env.set("HOME", dir.path());
    env.set("XDG_CONFIG_HOME", dir.file("config"));
    env.set("XDG_DATA_HOME", dir.file("data"));
    // A second of 440 Hz from 1 s of the music; the notes, whose drum sounds are recorded too, are far from
    // it.
    test::writeTone(dir.file("song/tone.wav"), 3.0, 440.0, [](double t) { return t >= 1.0 && t < 2.0; });
    const std::string chart =
        dir.write("song/song.tja",
                  "TITLE:Tone\nBPM:60\nWAVE:tone.wav\nCOURSE:Oni\nLEVEL:1\n#START\n1,\n0,\n0001,\n#END\n");
    for (const char* speed : {"1", "0.75"}) {
        SCOPED_TRACE(speed);
        const std::string wav = dir.file(std::string("out-") + speed + ".wav");
        const test::ToolRun run =
            test::runProgram(test::taikoPath(), {"--play", chart, "--auto", "--speed", speed, "--headless",
                                                 "--frames", "720", "--record-audio", wav});
        ASSERT_EQ(run.status, 0) << run.err;
        engine::DecodedSound recorded;
        ASSERT_TRUE(engine::decodeSound(wav, recorded));
        std::vector<test::Burst> tone;
        for (const test::Burst& burst : test::bursts(recorded.samples, 44100, 0.05f, 0.02))
            if (burst.end - burst.begin > 0.5) tone.push_back(burst);
        ASSERT_EQ(tone.size(), 1u);
        const double length = 1.0 / std::stod(speed);
        EXPECT_NEAR(tone[0].end - tone[0].begin, length, 0.04);
        EXPECT_NEAR(
            test::strongestHertz(recorded.samples, 44100, tone[0].begin + 0.1, tone[0].end - 0.1, 400, 480),
            440.0, 2.0);
    }
}

}  // namespace
