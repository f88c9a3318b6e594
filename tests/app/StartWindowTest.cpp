#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Renderer.h"
#include "engine/TransitionScene.h"
#include "host/Surface.h"
#include "select/SongSelectScene.h"
#include "settings/Config.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The game in a real window, as a player starts it: the start screen, then song select with the
// demo songs. It takes the start screen's 2 s of real time, so it runs only on a real display
// (under xvfb-run); the dummy driver of the plain test run skips it.
TEST(StartWindow, RunsTheStartScreenIntoSongSelect) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "x11") GTEST_SKIP() << "needs a display (SDL_VIDEODRIVER=x11)";
    test::TempDir folder;
    test::ScopedEnvironment env;
    env.set("XDG_DATA_HOME", folder.file("data"));
    env.set("XDG_CONFIG_HOME", folder.file("config"));
    const std::string charts = folder.file("charts");
    std::error_code error;
    fs::copy(engine::FileUtils::getInstance().fullPathForFilename("demo"), charts,
             fs::copy_options::recursive, error);
    ASSERT_FALSE(error) << error.message();
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    store.setFilePath(folder.file("settings.json"));
    store.setStringForKey("tk_searchpath", charts);
    ASSERT_TRUE(store.flush());
    Config::destroyInstance();

    host::LaunchOptions options;
    host::Surface surface(options, "taiko");
    if (!surface.backend()) GTEST_SKIP() << "no window: " << SDL_GetError();
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    {
        AppDelegate app([&] { return surface.backend(); });
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        auto songSelect = [&]() -> SongSelectScene* {
            engine::Scene* running = director.getRunningScene();
            if (!running || dynamic_cast<engine::TransitionScene*>(running) || running->getChildren().empty())
                return nullptr;
            return dynamic_cast<SongSelectScene*>(running->getChildren().front().get());
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!songSelect() && std::chrono::steady_clock::now() < deadline) director.mainLoop();
        ASSERT_NE(songSelect(), nullptr);
        // 0.6 s of title, 1 s after the scan and the 0.5 s fade: about 130 frames at 60 a second.
        EXPECT_GT(director.getTotalFrames(), 100u);
        director.mainLoop();
        EXPECT_GT(director.getRenderer().getCommandCount(), 1);
        EXPECT_EQ(Config::getInstance()->tk_searchpath, charts);
        director.reset();
    }
    engine::Director::destroyInstance();
}

}  // namespace
