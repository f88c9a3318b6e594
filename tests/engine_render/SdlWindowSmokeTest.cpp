/*
 * Opens a real SDL window, runs a small scene for a few frames, feeds it events and closes it
 * again. The director draws through the back end set on it, and input is pushed into SDL's own
 * queue and read back as engine events. Both the director and the active back end are global
 * state, so the test ends by clearing them in order.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace render_test {
namespace {

using namespace engine;

// Runs on any video driver SDL can open (the dummy one under plain ctest, X11 under xvfb-run).
TEST(SdlWindowSmoke, OpensDrawsFramesAndCloses) {
    std::unique_ptr<Backend> backend = createSdlBackend({320, 240}, "smoke test");
    // A machine without a usable video driver skips the test instead of failing it.
    if (!backend) GTEST_SKIP() << "no display: " << SDL_GetError();
    EXPECT_STREQ(backend->name(), "sdl");
    EXPECT_EQ(Backend::active(), backend.get());
    EXPECT_EQ(backend->graphics().outputSize(), Size(320, 240));

    Director& director = Director::getInstance();
    director.setBackend(backend.get());
    RefPtr<Scene> scene = Scene::create();
    RefPtr<LayerColor> layer = LayerColor::create({30, 60, 90, 255});
    scene->addChild(layer);
    RefPtr<Sprite> box = Sprite::create();
    box->setTextureRect(Rect(0, 0, 50, 50));
    box->setPosition(100, 100);
    layer->addChild(box);
    // The label is optional: without a usable font the rest of the scene is still tested.
    if (RefPtr<Label> label = Label::createWithSystemFont("窓のテスト", "sans", 24)) layer->addChild(label);
    director.runWithScene(scene);
    for (int i = 0; i < 10; ++i) director.mainLoop();
    EXPECT_EQ(director.getTotalFrames(), 10u);
    EXPECT_GT(director.getRenderer().getCommandCount(), 1);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    // Clearing the event first keeps fields of the key event out of the mouse event, as SDL_Event
    // is a union.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    std::vector<InputEvent> events;
    backend->pollEvents(events);
    auto has = [&](auto pred) { return std::any_of(events.begin(), events.end(), pred); };
    EXPECT_TRUE(has([](const InputEvent& ev) {
        return ev.type == InputEvent::Type::KeyPressed && ev.key == KeyCode::Back;
    }));
    EXPECT_TRUE(has([](const InputEvent& ev) {
        return ev.type == InputEvent::Type::TouchBegan && ev.id == 0 && ev.x == 10.f && ev.y == 20.f;
    }));
    EXPECT_TRUE(has([](const InputEvent& ev) { return ev.type == InputEvent::Type::Quit; }));

    // Closing the window ends the director's loop.
    e = {};
    // The first quit event was already taken by pollEvents, so run() needs a new one to come to an
    // end.
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    director.run();
    EXPECT_TRUE(director.isEnded());

    // The director was given a plain pointer to the back end, so it is reset before the back end
    // is destroyed.
    director.reset();
    backend.reset();
    EXPECT_EQ(Backend::active(), nullptr);
}

}  // namespace
}  // namespace render_test
