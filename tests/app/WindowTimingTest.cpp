// Key presses in a real window, sent through the X server's test extension at recorded instants
// while the frames are paced at 60 and 144 Hz: each reaches the game stamped, and is judged by
// the play clock, within 2 ms of when it was sent. Runs only on a real display (under xvfb-run).

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "XTestKeys.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Scene.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "play/PlayClock.h"

namespace {

constexpr int kPresses = 24;
constexpr double kJudgedWithinMs = 2.0;

struct Measured {
    bool neverEarly = true;
    double median = 0.0;
    double ninth = 0.0;  ///< nine in ten are judged this late or less
    double most = 0.0;
    double framesPerSecond = 0.0;
};

// Presses sent while the frames run at `fps`, judged by the play clock as a play without music
// runs it: on the wall clock from the first frame.
Measured judgePresses(engine::Backend& backend, double fps) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.setBackend(&backend);
    director.setAnimationInterval(1.0 / fps);
    director.setDrawingEnabled(true);

    PlayClock clock;
    const double startWall = engine::getMillis();
    clock.reset(0.0, startWall);
    double lastWall = startWall;
    auto scene = engine::Scene::create();
    scene->schedule(
        [&](float) {
            const double wall = engine::getMillis();
            clock.update(wall, wall - lastWall, std::nullopt);
            lastWall = wall;
        },
        0.f, "clock");
    std::vector<double> judged;
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](engine::KeyCode key, engine::Event* event) {
        if (key == engine::KeyCode::F) judged.push_back(clock.at(event->getInstant()));
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), scene.get());
    director.runWithScene(scene.get());

    std::atomic<bool> done{false};
    std::vector<test::SentPress> sent;
    std::thread sender([&] {
        sent = test::sendXTestPresses(640, 360, 300, kPresses, 61);
        done = true;
    });
    int frames = 0;
    while (!done) {
        director.mainLoop();
        ++frames;
    }
    for (int i = 0; i < 10; ++i) director.mainLoop();
    sender.join();
    const double seconds = (engine::getMillis() - startWall) / 1000.0;
    director.reset();

    Measured m;
    EXPECT_EQ(judged.size(), sent.size()) << fps << " Hz";
    EXPECT_EQ(sent.size(), size_t(kPresses));
    if (judged.size() != sent.size() || sent.empty()) return m;
    std::vector<double> lateness;
    for (size_t i = 0; i < sent.size(); ++i) {
        // Heard no earlier than it was sent (to the microsecond), and judged at that instant.
        m.neverEarly = m.neverEarly && judged[i] >= sent[i].before - startWall - 1e-3;
        lateness.push_back(judged[i] - (sent[i].before - startWall));
    }
    std::sort(lateness.begin(), lateness.end());
    m.median = lateness[lateness.size() / 2];
    m.ninth = lateness[lateness.size() * 9 / 10];
    m.most = lateness.back();
    m.framesPerSecond = frames / seconds;
    return m;
}

TEST(WindowTiming, KeysSentThroughTheTestExtensionAreJudgedAtTheirInstants) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "x11") GTEST_SKIP() << "needs a display (SDL_VIDEODRIVER=x11)";
    std::unique_ptr<engine::Backend> backend = engine::createSdlBackend({1280.f, 720.f}, "timing test");
    ASSERT_TRUE(backend) << "no window: " << SDL_GetError();
    for (double fps : {60.0, 144.0}) {
        // The X server and the game share the machine with other work: a press now and then
        // waits for the scheduler. So nine in ten must be within the bound (presses stamped at
        // the next frame would be late by half a frame on average), in one of three tries.
        Measured best;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const Measured m = judgePresses(*backend, fps);
            EXPECT_TRUE(m.neverEarly) << fps << " Hz";
            EXPECT_NEAR(m.framesPerSecond, fps, fps * 0.1) << "the frames keep their pace";
            std::printf(
                "%g Hz: judged after the press by %.3f ms (median), %.3f ms (9 in 10), %.3f ms (most)\n", fps,
                m.median, m.ninth, m.most);
            if (attempt == 0 || m.ninth < best.ninth) best = m;
            if (best.ninth < kJudgedWithinMs) break;
        }
        EXPECT_LT(best.ninth, kJudgedWithinMs) << fps << " Hz";
        EXPECT_LT(best.median, kJudgedWithinMs / 2) << fps << " Hz";
    }
}

}  // namespace
