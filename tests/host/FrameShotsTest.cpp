// A headless run draws the frames its screenshots need and no others.

#include "host/FrameShots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "host/Surface.h"
#include "support/TempDir.h"

namespace {

// The drawing switch is read before each frame's after() call, so whether frame N is drawn has to
// be settled by the end of after(N - 1). With shots at 2 and 4 the switch must be off for frame 1,
// on for 2, off for 3, on for 4 and off for 5 and 6.
TEST(FrameShots, OnlyTheFramesThatAreSavedAreDrawn) {
    struct Case {
        const char* name;
        std::vector<int> shotFrames;
        bool lastFrame;  // --screenshot
        bool recordAudio;
        std::vector<int> drawn;  // frames from 1
    };
    const Case cases[] = {
        {"nothing saved", {}, false, false, {}},           {"sound recorded", {}, false, true, {}},
        {"the last frame", {}, true, false, {6}},          {"chosen frames", {2, 4}, false, false, {2, 4}},
        {"chosen and the last", {1}, true, false, {1, 6}},
    };
    for (const Case& test : cases) {
        test::TempDir folder;
        host::LaunchOptions options;
        options.headless = true;
        options.frames = 6;
        if (test.lastFrame) options.screenshot = folder.file("last.png");
        if (test.recordAudio) options.recordAudio = folder.file("sound.wav");
        for (int frame : test.shotFrames)
            options.shots.emplace_back(frame, folder.file(std::to_string(frame) + ".png"));
        host::Surface surface(options, "shots");
        ASSERT_NE(surface.headless(), nullptr);
        engine::Director& director = engine::Director::getInstance();
        // The director is one shared instance, so every case starts with the switch on, whatever
        // ran before it.
        director.setDrawingEnabled(true);
        host::FrameShots shots(options);
        std::vector<int> drawn;
        // Frame 0 is the moment before the first frame; this call has to settle whether frame 1 is
        // drawn.
        ASSERT_TRUE(shots.after(0, surface)) << test.name;
        for (int frame = 1; frame <= options.frames; ++frame) {
            if (director.isDrawingEnabled()) drawn.push_back(frame);
            ASSERT_TRUE(shots.after(frame, surface)) << test.name;
        }
        EXPECT_EQ(drawn, test.drawn) << test.name;
        for (int frame : test.shotFrames)
            EXPECT_TRUE(std::filesystem::is_regular_file(folder.file(std::to_string(frame) + ".png")))
                << test.name;
        // Later tests in this process get the shared director back with drawing on.
        director.setDrawingEnabled(true);
    }
}

}  // namespace
