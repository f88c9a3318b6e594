// Paths given on the launcher's command line are the working folder's, as in a shell: a chart
// named from its own folder plays with its music, and a relative screenshot lands there too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/backend/headless/AudioRecording.h"
#include "support/ScopedEnvironment.h"
#include "support/TaikoTool.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

float loudest(const engine::DecodedSound& sound) {
    float peak = 0.f;
    for (float sample : sound.samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

TEST(CommandLinePath, AChartNamedFromItsOwnFolderPlaysWithItsMusic) {
    test::TempDir home;
    ASSERT_FALSE(home.path().empty());
    test::ScopedEnvironment env;
    env.set("XDG_DATA_HOME", home.file("data"));
    env.set("XDG_CONFIG_HOME", home.file("config"));
    fs::create_directories(home.file("song"));
    fs::copy_file(TAIKO_TEST_DATA "/audio/tone-4s.ogg", home.file("song/tone.ogg"));
    home.write("song/song.tja",
               "TITLE:t\nBPM:120\nWAVE:tone.ogg\nCOURSE:Oni\nLEVEL:1\n#START\n0,\n0,\n#END\n");

    // The shell changes the folder; the names reach the game as written.
    const std::string command = "cd '" + home.file("song") + "' && exec '" + test::taikoPath() +
                                "' --play song.tja --headless --frames 240 --record-audio out.wav "
                                "--screenshot-at 60:shot.png";
    const test::ToolRun run = test::runProgram("/bin/sh", {"-c", command});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(home.file("song/shot.png")));
    engine::DecodedSound sound;
    ASSERT_TRUE(engine::decodeSound(home.file("song/out.wav"), sound));
    // The tone is written at 0.4; nothing else sounds in a play without hits.
    EXPECT_GT(loudest(sound), 0.2f);
}

}  // namespace
