// Typing in a real window: while a screen wants typed text and no entry box shows, the keys
// typed reach it as text; once it no longer wants it, they do not. Runs only on a real display
// (under xvfb-run).

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "XTestKeys.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/Scene.h"
#include "engine/TextEntryDialog.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlTextEntryDialog.h"

namespace {

TEST(TypingWindow, TextTypedReachesTheScreenOnlyWhileItWantsIt) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "x11") GTEST_SKIP() << "needs a display (SDL_VIDEODRIVER=x11)";
    std::unique_ptr<engine::Backend> backend = engine::createSdlBackend({1280.f, 720.f}, "typing test");
    ASSERT_TRUE(backend) << "no window: " << SDL_GetError();
    engine::installSdlTextEntryDialog();
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.setBackend(backend.get());
    auto scene = engine::Scene::create();
    std::string typed;
    auto field = engine::EventListenerCustom::create(engine::kTextTypedEvent, [&](engine::EventCustom* e) {
        typed += *static_cast<const std::string*>(e->getUserData());
    });
    director.getEventDispatcher().addEventListenerWithFixedPriority(field.get(), 1);
    director.runWithScene(scene.get());

    auto typeWhileRunning = [&](const char* text) {
        std::atomic<bool> done{false};
        std::thread sender([&] {
            test::typeXTestText(640, 360, 300, text, 30);
            done = true;
        });
        while (!done) director.mainLoop();
        for (int i = 0; i < 10; ++i) director.mainLoop();
        sender.join();
    };
    engine::setTypingWanted(true);
    typeWhileRunning("demo 1/");
    engine::setTypingWanted(false);
    typeWhileRunning("fj");
    EXPECT_EQ(typed, "demo 1/");

    director.getEventDispatcher().removeEventListener(field.get());
    engine::setTextEntryDialog(nullptr);
    director.reset();
    director.setBackend(nullptr);
}

}  // namespace
