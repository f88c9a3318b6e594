/*
 * Starts the application over a headless backend and checks the design area, the loaded settings,
 * the answers to window events and quit signals, the launch options and a complete run with a
 * screenshot. AppDelegate asks a function for its backend at launch; the tests then turn the
 * Director's loop by hand and read the outcome from the singletons or from the settings file.
 * Those singletons outlive a single test, so a test that makes its own surface resets the Director
 * and detaches the backend before that surface is destroyed.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameData.h"
#include "chart/TjaReader.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "host/GameLauncher.h"
#include "host/QuitSignals.h"
#include "settings/Config.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "theme/ThemeReader.h"

namespace {

engine::InputEvent windowEvent(engine::InputEvent::Type type) {
    engine::InputEvent event;
    event.type = type;
    return event;
}

namespace fs = std::filesystem;

// Points the settings store and the XDG folders into a temporary folder, and drops the Director's
// state and the Config before and after a test, so that nothing set in one test is seen by the
// next.
class AppStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = folder_.path();
        ASSERT_FALSE(dir_.empty());
        settings_ = (dir_ / "settings.json").string();
        engine::KeyValueStore::getInstance().setFilePath(settings_);
        // A start may look for the chart folder and the settings file: never the user's own.
        env_.set("XDG_DATA_HOME", (dir_ / "data").string());
        env_.set("XDG_CONFIG_HOME", (dir_ / "config").string());
        engine::Director::getInstance().reset();
        Config::destroyInstance();
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        Config::destroyInstance();
    }
    // What the next start would read from the settings file.
    int storedInt(const char* key) {
        engine::KeyValueStore::getInstance().setFilePath(settings_);
        // A key missing from the file reads as -1, which no test here expects, so a setting that
        // was not written cannot pass for a stored 0.
        return engine::KeyValueStore::getInstance().getIntegerForKey(key, -1);
    }

    // Members are destroyed in reverse order, so the environment object goes before the folder its
    // variables point into.
    test::TempDir folder_;
    test::ScopedEnvironment env_;
    fs::path dir_;
    std::string settings_;
};

// The design height stays 720 and the width follows the shape of the surface: 2400x1080 gives 2400
// * 720 / 1080 = 1600, and 960x720 stays 960 wide.
TEST_F(AppStartTest, LaunchSetsDesignAreaFromSurfaceAndRunsFirstScene) {
    struct Case {
        engine::Size pixels;
        engine::Size design;
    };
    for (Case test :
         {Case{{1280, 720}, {1280, 720}}, Case{{2400, 1080}, {1600, 720}}, Case{{960, 720}, {960, 720}}}) {
        // Declared outside the inner block because the application gets only a raw pointer; the
        // surface has to outlive it.
        auto surface = engine::createHeadlessBackend(test.pixels);
        ASSERT_NE(surface, nullptr);
        engine::Director::getInstance().reset();
        // Counts the calls of the backend function; a launch must ask for its surface exactly
        // once.
        int made = 0;
        {
            AppDelegate app([&]() -> engine::Backend* {
                ++made;
                return surface.get();
            });
            ASSERT_TRUE(app.applicationDidFinishLaunching());
            engine::Director& director = engine::Director::getInstance();
            EXPECT_EQ(made, 1);
            EXPECT_EQ(director.getWinSize(), test.design) << test.pixels.width << "x" << test.pixels.height;
            EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
            director.mainLoop();
            EXPECT_NE(director.getRunningScene(), nullptr);
            // Destroying the application object frees the singletons: the next use starts afresh.
            Config::getInstance()->tk_taikosize = 3;
            ThemeReader::getInstance()->themeName = "left over";
            TjaReader::getInstance()->title = "left over";
            GameData::getInstance()->bpm = 99.0f;
        }
        // Reading through getInstance() builds new objects, so these are the starting values. The
        // ones set above (3, "left over", 99) all differ from them, and an instance that survived
        // the application would show.
        EXPECT_EQ(Config::getInstance()->tk_taikosize, 1);
        EXPECT_EQ(ThemeReader::getInstance()->themeName, "");
        EXPECT_EQ(TjaReader::getInstance()->title, "");
        EXPECT_FLOAT_EQ(GameData::getInstance()->bpm, 150.0f);
        // The checks above created these singletons again, so they are dropped before the next
        // surface size is tried; the last Config is left to TearDown.
        GameData::destroyInstance();
        TjaReader::destroyInstance();
        ThemeReader::destroyInstance();
        engine::Director::getInstance().reset();
        // The surface is freed at the end of this pass, and the Director must not keep a pointer
        // to it.
        engine::Director::getInstance().setBackend(nullptr);
    }
}

TEST_F(AppStartTest, LaunchLoadsSettingsAndFailsWithoutSurface) {
    auto& store = engine::KeyValueStore::getInstance();
    // 3 is not the starting value, which is 1, so finding it after the launch proves that the file
    // was read.
    store.setIntegerForKey("tk_taikosize", 3);
    ASSERT_TRUE(store.flush());
    engine::Director::getInstance().setBackend(nullptr);
    {
        // A null surface must make the launch report failure. The block destroys this application
        // before the second one is built, and the second start must work in spite of the failed
        // one.
        AppDelegate app([]() -> engine::Backend* { return nullptr; });
        EXPECT_FALSE(app.applicationDidFinishLaunching());
    }
    auto surface = engine::createHeadlessBackend({1280, 720});
    AppDelegate app([&]() -> engine::Backend* { return surface.get(); });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(Config::getInstance()->tk_taikosize, 3);
    engine::Director::getInstance().reset();
    engine::Director::getInstance().setBackend(nullptr);
}

TEST_F(AppStartTest, WindowEventsBecomeApplicationEvents) {
    auto surface = engine::createHeadlessBackend({1280, 720});
    ASSERT_NE(surface, nullptr);
    // AppEvents needs the application and the application needs AppEvents as its backend. The
    // function breaks the circle: it captures the still empty pointer by reference and is called
    // only at launch, by which time the pointer has been filled.
    std::unique_ptr<host::AppEvents> events;
    AppDelegate app([&]() -> engine::Backend* { return events.get(); });
    events = std::make_unique<host::AppEvents>(*surface, app);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::Director& director = engine::Director::getInstance();

    // Names are kept in the order heard, so an extra event shows as well as a missing one. The
    // home key has a listener here only to prove that it stays silent.
    std::vector<std::string> heard;
    for (const char* name :
         {"CUSTOM_EVENT_HOME_PRESSED", "event_come_to_background", "event_come_to_foreground"}) {
        director.getEventDispatcher().addEventListenerWithFixedPriority(
            engine::EventListenerCustom::create(
                name, [&heard, name](engine::EventCustom*) { heard.push_back(name); }),
            1);
    }
    director.mainLoop();

    // Minimising: the background event, never the home key (a desktop has none, and it would end a
    // play); the loop stops and settings are saved.
    Config::getInstance()->tk_taikosize = 2;
    surface->injectEvent(windowEvent(engine::InputEvent::Type::Background));
    director.mainLoop();
    EXPECT_EQ(heard, (std::vector<std::string>{"event_come_to_background"}));
    EXPECT_FALSE(director.isAnimating());
    EXPECT_EQ(storedInt("tk_taikosize"), 2);

    surface->injectEvent(windowEvent(engine::InputEvent::Type::Foreground));
    // The loop counts as stopped at this point, yet a turn of it must still take in input, or the
    // game could not come back from being minimised.
    director.mainLoop();
    EXPECT_EQ(heard.back(), "event_come_to_foreground");
    EXPECT_TRUE(director.isAnimating());
    EXPECT_FALSE(director.isEnded());

    // Closing the window: settings saved, then the loop ends.
    Config::getInstance()->tk_taikosize = 0;
    surface->injectEvent(windowEvent(engine::InputEvent::Type::Quit));
    director.mainLoop();
    EXPECT_TRUE(director.isEnded());
    // The file held 2 since the window was minimised, so reading 0 proves a second save on
    // closing.
    EXPECT_EQ(storedInt("tk_taikosize"), 0);
    director.reset();
    director.setBackend(nullptr);
}

// Every signal that asks the game to end saves the settings first, as closing the window does.
TEST_F(AppStartTest, QuitSignalsEndTheGameLikeClosingTheWindow) {
    // The game is started afresh for each signal, because the one before has ended the Director's
    // loop.
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        auto surface = engine::createHeadlessBackend({1280, 720});
        ASSERT_NE(surface, nullptr);
        std::unique_ptr<host::AppEvents> events;
        AppDelegate app([&]() -> engine::Backend* { return events.get(); });
        events = std::make_unique<host::AppEvents>(*surface, app);
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        engine::Director& director = engine::Director::getInstance();
        // Has to come before the raise below: the default action of these signals would end the
        // test program itself.
        host::catchQuitSignals();
        director.mainLoop();
        Config::getInstance()->tk_taikosize = 2;
        // raise() returns only after the handler has run, so the signal is already noted when the
        // next turn of the loop looks for it.
        ASSERT_EQ(std::raise(signal), 0);
        director.mainLoop();
        EXPECT_TRUE(director.isEnded()) << signal;
        EXPECT_EQ(storedInt("tk_taikosize"), 2) << signal;
        // The turn of the loop has used up the signal; one left over would end the next game at
        // its first turn.
        EXPECT_FALSE(host::takeQuitSignal()) << "taken once";
        director.reset();
        director.setBackend(nullptr);
        Config::destroyInstance();
        // Without this, the 2 saved for one signal could pass for the save expected from the next.
        std::filesystem::remove(settings_);
    }
}

TEST(LaunchOptions, Parsing) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> defaultFrames;  // the game has none; the demos have one
        bool valid;
        bool headless;
        int frames;
        std::string screenshot;
    };
    // Headless needs a frame count, given or by default, and a frame count needs headless. Numbers
    // must be whole and positive, so "12x", "0" and "-1" are refused. A timed screenshot must fall
    // within the run: of 9 frames, 1 and 9 are accepted, 0 and 10 are not. In refused rows the
    // last three columns are not compared.
    const Case cases[] = {
        {{}, std::nullopt, true, false, 0, ""},
        {{"--headless", "--frames", "120"}, std::nullopt, true, true, 120, ""},
        {{"--headless", "--frames", "3", "--screenshot", "out.png"}, std::nullopt, true, true, 3, "out.png"},
        {{"--frames", "3", "--headless"}, std::nullopt, true, true, 3, ""},
        {{"--headless"}, std::nullopt, false, false, 0, ""},
        {{"--headless"}, 120, true, true, 120, ""},
        {{"--headless", "--frames", "30"}, 120, true, true, 30, ""},
        {{"--frames", "3"}, std::nullopt, false, false, 0, ""},
        {{"--frames", "3"}, 120, false, false, 0, ""},
        {{"--headless", "--frames"}, 120, false, false, 0, ""},
        {{"--headless", "--frames", "0"}, 120, false, false, 0, ""},
        {{"--headless", "--frames", "-1"}, std::nullopt, false, false, 0, ""},
        {{"--headless", "--frames", "12x"}, std::nullopt, false, false, 0, ""},
        {{"--screenshot", "a.png"}, 120, false, false, 0, ""},
        {{"--fullscreen"}, std::nullopt, false, false, 0, ""},
        {{"--engine-demo"}, 120, false, false, 0, ""},
        {{"--course", "3"}, std::nullopt, false, false, 0, ""},
        {{"--auto"}, std::nullopt, false, false, 0, ""},
        {{"--screenshot-at", "3:a.png"}, std::nullopt, false, false, 0, ""},
        {{"--record-audio", "a.wav"}, std::nullopt, false, false, 0, ""},
        {{"--input", "in.txt"}, std::nullopt, false, false, 0, ""},
        {{"--headless", "--frames", "9", "--input"}, std::nullopt, false, false, 0, ""},
        {{"--headless", "--frames", "9", "--input", "in.txt"}, std::nullopt, true, true, 9, ""},
        {{"--headless", "--frames", "9", "--screenshot-at", "9:a.png", "--screenshot-at", "1:b.png",
          "--record-audio", "a.wav"},
         std::nullopt,
         true,
         true,
         9,
         ""},
        {{"--headless", "--frames", "9", "--screenshot-at", "10:a.png"}, std::nullopt, false, false, 0, ""},
        {{"--headless", "--frames", "9", "--screenshot-at", "0:a.png"}, std::nullopt, false, false, 0, ""},
        {{"--headless", "--frames", "9", "--screenshot-at", "a.png"}, std::nullopt, false, false, 0, ""},
        {{"--headless", "--frames", "9", "--screenshot-at", "3:"}, std::nullopt, false, false, 0, ""},
        {{"--headless", "--frames", "9", "--screenshot-at", "3x:a.png"}, std::nullopt, false, false, 0, ""},
    };
    for (const Case& test : cases) {
        std::string shown;
        for (const auto& arg : test.args) shown += arg + " ";
        shown += test.defaultFrames ? "(default frames)" : "(no default)";
        host::CommandLine line("taiko", "test");
        host::LaunchOptions options;
        host::addLaunchOptions(line, options);
        // Capturing starts before the parse because the parser reports its errors on stderr, and
        // it ends in every pass before the next one starts.
        testing::internal::CaptureStderr();
        const std::optional<int> status = line.parse(test.args);
        // A status from the parser means that it has already settled the outcome, so the rules
        // between options are checked only without one. An empty string from them means that the
        // options are accepted.
        const std::string error = status ? "" : host::finishLaunchOptions(line, options, test.defaultFrames);
        const std::string reported = testing::internal::GetCapturedStderr();
        ASSERT_EQ(!status && error.empty(), test.valid) << shown << ": " << reported << error;
        if (!test.valid) {
            // Either the parser reported it (status 2, with the usage) or the rules between options did.
            if (status) {
                EXPECT_EQ(*status, 2) << shown;
                EXPECT_NE(reported.find("usage: taiko"), std::string::npos) << shown << ": " << reported;
            }
            continue;
        }
        EXPECT_EQ(options.headless, test.headless) << shown;
        EXPECT_EQ(options.frames, test.frames) << shown;
        // Named from the working folder.
        const std::string screenshot =
            test.screenshot.empty() ? "" : (std::filesystem::current_path() / test.screenshot).string();
        EXPECT_EQ(options.screenshot, screenshot) << shown;
    }
}

TEST_F(AppStartTest, HeadlessRunEndsLikeClosingTheWindow) {
    auto& store = engine::KeyValueStore::getInstance();
    store.setIntegerForKey("tk_song_order", 2);
    ASSERT_TRUE(store.flush());
    host::LaunchOptions options;
    options.headless = true;
    options.frames = 5;
    options.screenshot = (dir_ / "shot.png").string();
    EXPECT_EQ(host::runGame(options), 0);
    // The stored settings were loaded and every setting was written at the end.
    EXPECT_EQ(storedInt("tk_song_order"), 2);
    // The test stored neither this key nor the next, so they can be in the file only if the run
    // wrote its defaults too; otherwise they would read as -1.
    EXPECT_EQ(storedInt("tk_reget_time"), 3600);
    EXPECT_EQ(storedInt("tk_judge2"), 210);
    std::ifstream png(options.screenshot, std::ios::binary);
    // Zeroed, so a missing or short file fails the comparison below instead of leaving it to
    // chance. In a PNG the letters stand in bytes 1 to 3, after one byte that is not text.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    // The folder does not exist, so the picture cannot be written, and the run must report that
    // through its exit status.
    options.screenshot = (dir_ / "no/such/folder/shot.png").string();
    EXPECT_EQ(host::runGame(options), 1);
}

}  // namespace
