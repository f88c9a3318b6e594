/*
 * Checks the engine's backend without a window: its clock and input queue, the screenshots it
 * saves, the pictures it loads and the translation of SDL keys. The clock test creates and
 * destroys a backend of its own, while the picture tests use the fixture's and compare pixels of
 * what was drawn or loaded.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/LayerColor.h"
#include "engine/TextureCache.h"
#include "engine/backend/sdl/SdlKeys.h"
#include "support/TempDir.h"

namespace render_test {
namespace {

using namespace engine;

TEST(HeadlessBackend, VirtualClockAndInjectedInputArriveInOrder) {
    auto backend = createHeadlessBackend({64, 32});
    ASSERT_TRUE(backend);
    EXPECT_EQ(Backend::active(), backend.get());
    EXPECT_EQ(backend->now(), 0.0);
    // Time moves only by the waits asked for, so two frames give exactly 2/60 s however long the
    // test really takes.
    backend->waitForNextFrame(1.0 / 60.0);
    backend->waitForNextFrame(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(backend->now(), 2.0 / 60.0);

    // Each event has its own coordinates, so a swapped order or a mixed-up field shows in the
    // checks below.
    backend->injectTouchBegan(3, 10, 20);
    backend->injectTouchMoved(3, 11, 21);
    backend->injectKeyPressed(KeyCode::Back);
    backend->injectTouchEnded(3, 12, 22);
    std::vector<InputEvent> events;
    backend->pollEvents(events);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, InputEvent::Type::TouchBegan);
    EXPECT_EQ(events[0].id, 3);
    EXPECT_EQ(events[1].x, 11.f);
    EXPECT_EQ(events[2].key, KeyCode::Back);
    EXPECT_EQ(events[3].y, 22.f);
    // Cleared first, so that a list still empty after the second poll shows that each event is
    // delivered once.
    events.clear();
    backend->pollEvents(events);
    EXPECT_TRUE(events.empty());

    backend.reset();
    EXPECT_EQ(Backend::active(), nullptr);
}

TEST_F(RenderFixture, ScreenshotHoldsTheLastFrame) {
    RefPtr<LayerColor> layer = LayerColor::create({10, 200, 30, 255}, 100, 50);
    drawFrame(*layer, {0, 0, 90, 255});
    const test::TempDir folder;
    const std::string path = folder.file("shot.png");
    ASSERT_TRUE(backend_->saveScreenshot(path));
    Image shot;
    ASSERT_TRUE(test::loadImage(*backend_, path, shot));
    EXPECT_EQ(shot.width, kWidth);
    // PNG keeps colours exactly, so the tolerance is 0, both inside the 100 x 50 layer and on the
    // background.
    EXPECT_TRUE(colorNear(pixelAt(shot, 50, 25), {10, 200, 30, 255}, 0));
    EXPECT_TRUE(colorNear(pixelAt(shot, 150, 150), {0, 0, 90, 255}, 0));
    EXPECT_FALSE(backend_->saveScreenshot("/nonexistent-dir/shot.png"));
}

TEST_F(RenderFixture, JpegPicturesLoad) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 90, 255));
    const test::TempDir folder;
    const std::string path = folder.file("picture.jpg");
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0);
    SDL_FreeSurface(surface);
    RefPtr<Texture2D> texture = TextureCache::getInstance().addImage(path);
    ASSERT_TRUE(texture);
    // JPEG is lossy, so even a single flat colour may come back slightly changed.
    EXPECT_TRUE(colorNear(texture->getPixel(8, 8), {200, 40, 90, 255}, 6));
}

TEST(SdlKeys, DesktopKeysMapToEngineCodes) {
    // Several SDL keys may share one engine code, as Escape and the Android back key do, and a key
    // without a counterpart gives None.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_ESCAPE, KeyCode::Back}, {SDLK_AC_BACK, KeyCode::Back},  {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},         {SDLK_f, KeyCode::F},           {SDLK_0, KeyCode::Num0},
        {SDLK_9, KeyCode::Num9},      {SDLK_F12, KeyCode::F12},       {SDLK_RETURN, KeyCode::Enter},
        {SDLK_SPACE, KeyCode::Space}, {SDLK_LEFT, KeyCode::Left},     {SDLK_KP_5, KeyCode::None},
        {SDLK_PLUS, KeyCode::Equal},  {SDLK_KP_PLUS, KeyCode::Equal}, {SDLK_KP_MINUS, KeyCode::Minus},
    };
    for (auto [sdl, engine] : cases) EXPECT_EQ(keyCodeFromSdl(sdl), engine) << SDL_GetKeyName(sdl);
    // The numeric values are pinned as well, so renumbering the codes fails here.
    EXPECT_EQ(int(KeyCode::Back), 6);
    EXPECT_EQ(int(controllerButton(2)), 1002);
}

}  // namespace
}  // namespace render_test
