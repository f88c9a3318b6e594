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

void pressesAreJudgedAtTheirInstants(engine::Backend& backend, double fps) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.setBackend(&backend);
    director.setAnimationInterval(1.0 / fps);
    director.setDrawingEnabled(true);

    // The play clock as a play runs it without music: on the wall clock from the first frame.
    PlayClock clock;
    const double startWall = engine::getMillis();
    clock.reset(0.0, startWall);
    auto scene = engine::Scene::create();
    scene->schedule([&](float dt) { clock.update(engine::getMillis(), dt * 1000.0, std::nullopt); }, 0.f,
                    "clock");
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

    ASSERT_EQ(judged.size(), sent.size()) << fps << " Hz";
    ASSERT_EQ(sent.size(), size_t(kPresses));
    std::vector<double> lateness;
    for (size_t i = 0; i < sent.size(); ++i) {
        // A press is heard by the game no earlier than it was sent, and judged at that instant.
        EXPECT_GE(judged[i], sent[i].before - startWall) << i << " at " << fps << " Hz";
        lateness.push_back(judged[i] - (sent[i].before - startWall));
    }
    // The X server and the game share the machine with other work: a press now and then waits
    // for the scheduler, so nine in ten must be within the bound (a press stamped at the next
    // frame would be late by half a frame on average).
    std::sort(lateness.begin(), lateness.end());
    const double ninth = lateness[lateness.size() * 9 / 10];
    EXPECT_LT(ninth, kJudgedWithinMs) << fps << " Hz";
    EXPECT_LT(lateness[lateness.size() / 2], kJudgedWithinMs / 2) << fps << " Hz";
    std::printf("%g Hz: judged after the press by %.3f ms (median), %.3f ms (9 in 10), %.3f ms (most)\n", fps,
                lateness[lateness.size() / 2], ninth, lateness.back());
    // The frames kept their pace meanwhile.
    EXPECT_NEAR(frames / seconds, fps, fps * 0.1);
}

TEST(WindowTiming, KeysSentThroughTheTestExtensionAreJudgedAtTheirInstants) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "x11") GTEST_SKIP() << "needs a display (SDL_VIDEODRIVER=x11)";
    std::unique_ptr<engine::Backend> backend = engine::createSdlBackend({1280.f, 720.f}, "timing test");
    ASSERT_TRUE(backend) << "no window: " << SDL_GetError();
    for (double fps : {60.0, 144.0}) pressesAreJudgedAtTheirInstants(*backend, fps);
}

}  // namespace
