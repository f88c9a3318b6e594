// Random storms of keys, pad buttons, clicks, drags, wheel turns and typed text over the whole
// game, from the start screen through song select, settings, play and result, several events in
// one frame at times. Nothing may crash or touch freed memory (the sanitizer build runs this
// too); the game starts again whenever the storm quits it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameData.h"
#include "app/LogoScene.h"
#include "app/Platform.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "host/DesktopPlatform.h"
#include "host/GameLauncher.h"
#include "host/InputScript.h"
#include "host/Surface.h"
#include "play/GameScene.h"
#include "result/ResultScene.h"
#include "select/SongSelectScene.h"
#include "settings/Config.h"
#include "settings/SettingsScene.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyCode;

enum class Screen { Start, Select, Settings, Play, Result };

// The desktop's own services, except that links and the clipboard stay in the test.
class QuietPlatform : public host::DesktopPlatform {
  public:
    void copyToClipboard(const std::string&) override {}
    void openLink(const std::string&) override {}
};

// The screen showing, or nothing during a change of scene.
std::optional<Screen> showing() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return std::nullopt;
    for (const auto& child : scene->getChildren()) {
        engine::Node* node = child.get();
        if (dynamic_cast<LogoScene*>(node)) return Screen::Start;
        if (dynamic_cast<SongSelectScene*>(node)) return Screen::Select;
        if (dynamic_cast<SettingsScene*>(node)) return Screen::Settings;
        if (dynamic_cast<GameScene*>(node)) return Screen::Play;
        if (dynamic_cast<ResultScene*>(node)) return Screen::Result;
    }
    return std::nullopt;
}

const KeyCode kKeys[] = {
    KeyCode::Enter,
    KeyCode::Space,
    KeyCode::Right,
    KeyCode::Left,
    KeyCode::Up,
    KeyCode::Down,
    KeyCode::Back,
    KeyCode::Backspace,
    KeyCode::Tab,
    KeyCode::F1,
    KeyCode::F,
    KeyCode::J,
    KeyCode::D,
    KeyCode::K,
    KeyCode::PageUp,
    KeyCode::PageDown,
    KeyCode::A,
    KeyCode::Z,
    engine::controllerButton(0),
    engine::controllerButton(1),
    engine::controllerButton(4),
    engine::controllerButton(6),
    engine::controllerButton(11),
    engine::controllerButton(12),
    engine::controllerButton(13),
    engine::controllerButton(14),
    KeyCode::ControllerLeftTrigger,
};

// The calm spells' keys: mostly choosing, a little moving and, to get out of the settings, a
// little going back.
const KeyCode kCalmKeys[] = {KeyCode::F, KeyCode::J, KeyCode::F,        KeyCode::J,
                             KeyCode::D, KeyCode::K, KeyCode::Backspace};

// One storm: `frames` frames of virtual time from a seed.
class Storm {
  public:
    explicit Storm(unsigned seed) : random_(seed) {}

    void run(int frames, std::set<Screen>& seen) {
        host::LaunchOptions options;
        options.headless = true;
        options.frames = frames;
        int frame = 0;
        while (frame < frames) {
            // A start of the game as the launcher makes it.
            Platform::setBridge(std::make_unique<QuietPlatform>());
            host::Surface surface(options, "storm");
            ASSERT_NE(surface.headless(), nullptr);
            std::unique_ptr<host::AppEvents> events;
            {
                AppDelegate app([&]() -> engine::Backend* { return events.get(); });
                events = std::make_unique<host::AppEvents>(*surface.backend(), app);
                ASSERT_TRUE(app.applicationDidFinishLaunching());
                engine::Director& director = engine::Director::getInstance();
                held_.clear();
                for (; frame < frames && !director.isEnded(); ++frame) {
                    stir(frame, *surface.headless());
                    director.mainLoop();
                    if (std::optional<Screen> screen = showing()) seen.insert(*screen);
                }
                if (!director.isEnded()) Platform::nativeEnd();
                director.reset();
            }
            engine::Director::getInstance().setBackend(nullptr);
        }
    }

  private:
    struct Release {
        int frame;
        KeyCode key;
        int touch;  // 0 for a key
        float x, y;
    };

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

    // Pixels of a point that lands on a control often: the corner buttons, the middle lists.
    std::pair<float, float> somewhere() {
        switch (pick(3)) {
            case 0:
                return {between(1000.f, 1280.f), between(620.f, 720.f)};
            case 1:
                return {between(300.f, 980.f), between(100.f, 620.f)};
            default:
                return {between(0.f, 1280.f), between(0.f, 720.f)};
        }
    }

    void stir(int frame, engine::HeadlessBackend& backend) {
        for (auto it = held_.begin(); it != held_.end();) {
            if (it->frame > frame) {
                ++it;
                continue;
            }
            if (it->touch) {
                backend.injectTouchEnded(it->touch, it->x, it->y);
            } else {
                backend.injectKeyReleased(it->key);
            }
            it = held_.erase(it);
        }
        // Calm spells mostly drum, which also chooses on song select: they carry the game forward
        // into a play and let it end on the result screen.
        if (frame >= spellEnd_) {
            calm_ = !calm_;
            spellEnd_ = frame + 200 + pick(600);
        }
        if (pick(4) != 0) return;
        for (int burst = 1 + pick(3); burst > 0; --burst) {
            const int roll = calm_ ? 0 : pick(100);
            if (roll < 60) {
                const KeyCode key =
                    calm_ ? kCalmKeys[pick(int(std::size(kCalmKeys)))] : kKeys[pick(int(std::size(kKeys)))];
                backend.injectKeyPressed(key);
                // Now and then a key stays down a long while, or is let go in the same frame.
                const int hold = pick(10) == 0 ? 30 + pick(60) : pick(4);
                held_.push_back({frame + hold, key, 0, 0.f, 0.f});
            } else if (roll < 62) {
                backend.injectKeyReleased(kKeys[pick(int(std::size(kKeys)))]);
            } else if (roll < 82) {
                auto [x, y] = somewhere();
                const int id = nextTouch_++;
                backend.injectTouchBegan(id, x, y);
                held_.push_back({frame + 1 + pick(3), KeyCode::None, id, x, y});
            } else if (roll < 88) {
                auto [x, y] = somewhere();
                const int id = nextTouch_++;
                backend.injectTouchBegan(id, x, y);
                const float dx = between(-400.f, 400.f), dy = between(-400.f, 400.f);
                backend.injectTouchMoved(id, x + dx / 2.f, y + dy / 2.f);
                held_.push_back({frame + 2 + pick(6), KeyCode::None, id, x + dx, y + dy});
            } else if (roll < 94) {
                auto [x, y] = somewhere();
                engine::InputEvent wheel;
                wheel.type = engine::InputEvent::Type::MouseScroll;
                wheel.x = x;
                wheel.y = y;
                wheel.scrollY = between(-20.f, 20.f);
                backend.injectEvent(wheel);
            } else {
                static const char* const kTexts[] = {"a", "42", "-1e30", "\xe6\xa1\x9c", "/tmp", " "};
                backend.injectText(kTexts[pick(int(std::size(kTexts)))]);
            }
        }
    }

    std::mt19937 random_;
    bool calm_ = false;
    int spellEnd_ = 0;
    std::vector<Release> held_;
    int nextTouch_ = 1;
};

class KeyStormTest : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(home_.path().empty());
        const fs::path home = home_.path();
        env_.set("XDG_DATA_HOME", (home / "data").string());
        env_.set("XDG_CONFIG_HOME", (home / "config").string());
        env_.set("LC_ALL", "C.UTF-8");
        // One genre of three short songs in the default chart folder (where a reset of the settings
        // leads too), so that plays end and results show within the storm.
        const fs::path charts = home / "data/taiko/TJA";
        fs::create_directories(charts / "g");
        home_.write("data/taiko/TJA/g/genre.ini", "GenreName=Storm\nGenreColor=#2F7FD0\nFontColor=#FFFFFF\n");
        for (const char* name : {"a", "b", "c"}) {
            fs::create_directories(charts / "g" / name);
            fs::copy_file(TAIKO_TEST_DATA "/audio/tone-4s.ogg", charts / "g" / name / "m.ogg");
            home_.write(
                std::string("data/taiko/TJA/g/") + name + "/" + name + ".tja",
                std::string("TITLE:") + name +
                    "\nBPM:240\nWAVE:m.ogg\nCOURSE:Oni\nLEVEL:5\n#START\n1010,\n2020,\n7008,\n1111,\n#END\n"
                    "COURSE:Easy\nLEVEL:1\n#START\n1,\n#END\n");
        }
        home_.write("config/taiko/settings.json", "{\"tk_song_order\": 1}\n");
        engine::Director::getInstance().reset();
        Config::destroyInstance();
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setBackend(nullptr);
        Config::destroyInstance();
    }

    test::TempDir home_;
    test::ScopedEnvironment env_;
};

TEST_P(KeyStormTest, NoScreenFallsOverAndEveryScreenIsReached) {
    std::set<Screen> seen;
    Storm(GetParam()).run(7200, seen);
    // The storm is blind; it still gets everywhere in two minutes of play.
    for (Screen screen : {Screen::Start, Screen::Select, Screen::Settings, Screen::Play, Screen::Result})
        EXPECT_TRUE(seen.count(screen)) << "never reached screen " << int(screen);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeyStormTest, ::testing::Values(1u, 2u, 3u, 4u));

// Found by such a storm: in one frame a course is chosen and Tab opens the settings over it;
// leaving the settings then brings in the play's change of scene, and a later key reached the
// settings page after it was gone.
TEST_F(KeyStormTest, SettingsOpenedAsAPlayStartsLeaveNothingBehindWhenLeft) {
    home_.write("config/taiko/settings.json", "{}\n");
    for (const char* name : {"a", "b", "c"})
        home_.write(
            std::string("data/taiko/TJA/g/") + name + "/" + name + ".tja",
            std::string("TITLE:") + name +
                "\nBPM:240\nWAVE:m.ogg\nCOURSE:Oni\nLEVEL:5\n#START\n1010,\n2020,\n7008,\n1111,\n#END\n");
    std::string error;
    // Genre, song, then in frame 200 the course chosen (Return down) and the settings asked for
    // (Tab let go, after it in the file); the settings left as soon as they show; keys afterwards.
    std::optional<host::InputScript> script = host::InputScript::parse(
        "140 key Return\n170 key Return\n200 keydown Return\n198 key Tab\n210 keyup Return\n237 key "
        "Backspace\n"
        "400 key Space\n460 keydown J\n461 pad dpdown\n461 key J\n461 key Tab\n700 key Space\n",
        error);
    ASSERT_TRUE(script) << error;
    Platform::setBridge(std::make_unique<QuietPlatform>());
    host::LaunchOptions options;
    options.headless = true;
    host::Surface surface(options, "storm");
    ASSERT_NE(surface.headless(), nullptr);
    std::unique_ptr<host::AppEvents> events;
    AppDelegate app([&]() -> engine::Backend* { return events.get(); });
    events = std::make_unique<host::AppEvents>(*surface.backend(), app);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::Director& director = engine::Director::getInstance();
    std::set<Screen> seen;
    surface.runFrames(900, [&](int frame) {
        script->inject(frame, *surface.headless(), director);
        if (std::optional<Screen> screen = showing()) seen.insert(*screen);
    });
    EXPECT_FALSE(director.isEnded());
    EXPECT_TRUE(seen.count(Screen::Settings));
    EXPECT_TRUE(seen.count(Screen::Result));
    Platform::nativeEnd();
    director.reset();
}

}  // namespace
