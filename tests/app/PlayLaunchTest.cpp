// `taiko --play CHART`: the course it picks, its one-line messages, and a headless run that writes
// screenshots of chosen frames and a recording of its sound.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/AppDelegate.h"
#include "app/GameData.h"
#include "app/Platform.h"
#include "chart/TjaReader.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/backend/headless/AudioRecording.h"
#include "host/DesktopPlatform.h"
#include "host/GameLauncher.h"
#include "host/LaunchOptions.h"
#include "host/PlayLaunch.h"
#include "host/Surface.h"
#include "result/ResultScene.h"
#include "settings/Config.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "theme/ThemeReader.h"

namespace {

// The chart the full plays use, read from the resource folder: it comes with real music, whereas
// the charts made by chart() name an empty file.
const std::string kDemo =
    (std::filesystem::path(TAIKO_RESOURCE_DIR) / "demo/kaze-no-michi/kaze-no-michi.tja").string();

// Gives each test settings, data and config folders of its own, and drops the singletons
// afterwards so that the next test starts without a loaded chart, game data, settings or theme.
class PlayLaunchTest : public ::testing::Test {
  protected:
    // The paths are redirected before a test body first asks for a singleton, so nothing is read
    // from or written to the real user's folders.
    void SetUp() override {
        engine::KeyValueStore::getInstance().setFilePath(folder_.file("settings.json"));
        env_.set("XDG_DATA_HOME", folder_.file("data"));
        env_.set("XDG_CONFIG_HOME", folder_.file("config"));
        engine::Director::getInstance().reset();
    }
    // The director is reset while the singletons still exist, so whatever it tears down can still
    // reach them.
    void TearDown() override {
        engine::Director::getInstance().reset();
        TjaReader::destroyInstance();
        GameData::destroyInstance();
        Config::destroyInstance();
        ThemeReader::destroyInstance();
    }
    // A chart beside an existing music file (an empty file: only its presence is checked here).
    std::string chart(const std::string& name, const std::string& body) {
        folder_.write("song.ogg", "");
        return folder_.write(name, "TITLE:Test\nBPM:120\nWAVE:song.ogg\n" + body);
    }

    // Declared before env_ and so destroyed after it: the folder outlives the object that set
    // variables naming paths inside it.
    test::TempDir folder_;
    test::ScopedEnvironment env_;
};

TEST_F(PlayLaunchTest, PicksTheCourseOrSaysInOneLineWhyNot) {
    // Easy is course 0 and Hard is course 2, with a gap at 1, so the pick must go by the courses
    // present.
    const std::string twoCourses =
        chart("two.tja", "COURSE:Easy\nLEVEL:2\n#START\n1,\n#END\nCOURSE:Hard\nLEVEL:6\n#START\n2,\n#END\n");
    host::PlayLaunch launch;
    // A course of -1 leaves the choice to load; an empty message means success.
    EXPECT_EQ(launch.load(twoCourses, -1), "");
    EXPECT_EQ(TjaReader::getInstance()->course.kind, 2);  // the hardest it has
    ASSERT_TRUE(GameData::getInstance()->selectedSong);
    EXPECT_EQ(launch.load(twoCourses, 0), "");
    EXPECT_EQ(TjaReader::getInstance()->course.kind, 0);

    // Each row holds only a piece of the message, because the paths in it lie in a temporary
    // folder. The chart() calls have already created song.ogg, so nothing.tja fails for its lack
    // of a course and not for its music, while missing.ogg is never written.
    const struct {
        std::string path;
        int course;
        std::string message;
    } failures[] = {
        {twoCourses, 3, ": has no course 3 (oni)"},
        {chart("refused.tja", "COURSE:Oni\n#START\n1,\n#SCROLL 0\n1,\n#END\n"), -1,
         ": course 3 does not parse (line 7: #SCROLL 0)"},
        {folder_.write("silent.tja", "BPM:120\nWAVE:missing.ogg\nCOURSE:Oni\n#START\n1,\n#END\n"), -1,
         "/missing.ogg not found"},
        {folder_.write("nothing.tja", "BPM:120\nWAVE:song.ogg\n"), -1, ": has no course"},
        {folder_.file("absent.tja"), -1, ": cannot be read"},
    };
    for (const auto& row : failures) {
        const std::string message = launch.load(row.path, row.course);
        EXPECT_NE(message.find(row.message), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST_F(PlayLaunchTest, ADanCourseByNameNeedsEverySongsMusic) {
    folder_.write("one.ogg", "");
    // There is no WAVE line: each song names its music in the fourth field of its #NEXTSONG. Only
    // one.ogg exists so far, so the second song must be the one reported.
    const std::string dan = folder_.write(
        "dan.tja",
        "TITLE:Dan\nBPM:120\nCOURSE:Dan\nLEVEL:9\n#START\n#NEXTSONG One,,,one.ogg,1000,100\n1,\n"
        "#NEXTSONG Two,,,two.ogg,1000,100\n1,\n#END\n");
    // The options are registered on the line before it parses, and parse then writes into them;
    // the name "Dan" has to arrive as the course kind.
    host::CommandLine line("taiko", "test");
    host::LaunchOptions options;
    host::addLaunchOptions(line, options);
    ASSERT_FALSE(line.parse({"--play", dan, "--course", "Dan"}));
    EXPECT_EQ(options.course, CourseKind::Dan);

    host::PlayLaunch launch;
    const std::string message = launch.load(dan, options.course);
    EXPECT_NE(message.find("two.ogg of song \"Two\" not found"), std::string::npos) << message;
    // Nothing but the missing music is added, so the same launch now succeeding shows that it was
    // the only obstacle.
    folder_.write("two.ogg", "");
    EXPECT_EQ(launch.load(dan, -1), "") << "the only course is picked";
    EXPECT_EQ(TjaReader::getInstance()->course.kind, CourseKind::Dan);
    EXPECT_EQ(TjaReader::getInstance()->songs.size(), 2u);
}

TEST_F(PlayLaunchTest, AMusicFileThatCannotBeOpenedIsReportedLikeAMissingOne) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    const std::string path = chart("locked.tja", "COURSE:Oni\n#START\n1,\n#END\n");
    // chart() creates song.ogg, so this has to follow it. The file still exists, which is why the
    // message differs from the "not found" one.
    std::filesystem::permissions(folder_.file("song.ogg"), std::filesystem::perms::none);
    host::PlayLaunch launch;
    const std::string message = launch.load(path, -1);
    EXPECT_NE(message.find("song.ogg cannot be opened"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// Minimising the window in the middle of a play stops it there; restored, it goes on where it
// was: automatic play still hits every note, and the play ends on the result screen.
TEST_F(PlayLaunchTest, AMinimisedPlayWaitsAndGoesOnWhenRestored) {
    for (int soundEngine : {0, 1}) {
        // Stored before this round sets up its game, so the play runs with this sound engine.
        engine::KeyValueStore::getInstance().setIntegerForKey("tk_sound_engine", soundEngine);
        ASSERT_TRUE(engine::KeyValueStore::getInstance().flush());
        host::installDesktopPlatform();
        host::PlayLaunch play;
        ASSERT_EQ(play.load(kDemo, 0), "");
        host::LaunchOptions options;
        options.headless = true;
        host::Surface surface(options, "minimise");
        ASSERT_NE(surface.headless(), nullptr);
        // AppEvents needs the app, and the app needs a way to its backend. The pointer breaks the
        // circle: the lambda captures it by reference and finds the object filled in on the next
        // lines, before the launch.
        std::unique_ptr<host::AppEvents> events;
        AppDelegate app([&]() -> engine::Backend* { return events.get(); });
        events = std::make_unique<host::AppEvents>(*surface.backend(), app);
        app.setFirstScene([&] { return play.createScene(true); });
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        engine::Director& director = engine::Director::getInstance();
        director.setDrawingEnabled(false);
        auto windowEvent = [&](engine::InputEvent::Type type) {
            engine::InputEvent event;
            event.type = type;
            surface.headless()->injectEvent(event);
        };
        // At 60 frames a second this is 15 seconds, which puts the interruption inside the play.
        surface.runFrames(900);
        windowEvent(engine::InputEvent::Type::Background);
        surface.runFrames(600);  // ten seconds away
        windowEvent(engine::InputEvent::Type::Foreground);
        bool result = false;
        // The limit is about five and a half minutes of game time, so a play that never resumes
        // fails the check below instead of hanging the test.
        for (int frame = 0; frame < 20000 && !result; ++frame) {
            surface.runFrames(1);
            engine::Scene* scene = director.getRunningScene();
            result = scene && !scene->getChildren().empty() &&
                     dynamic_cast<ResultScene*>(scene->getChildren().front().get());
        }
        EXPECT_TRUE(result) << soundEngine;
        // Had the chart run on during the ten seconds away, its notes would have gone by unhit and
        // counted as bad. These values are read before the teardown below destroys GameData.
        EXPECT_EQ(GameData::getInstance()->badCount, 0) << soundEngine;
        EXPECT_EQ(GameData::getInstance()->crown, Crown::FullCombo) << soundEngine;
        Platform::nativeEnd();
        director.reset();
        // The director outlives this round but the backend in events does not, so it must let go
        // of it here.
        director.setBackend(nullptr);
        // TearDown runs only after both rounds, so the singletons go here as well; the second
        // round then starts with a new Config and its own sound engine setting.
        GameData::destroyInstance();
        TjaReader::destroyInstance();
        Config::destroyInstance();
    }
}

TEST_F(PlayLaunchTest, HeadlessPlayWritesChosenFramesAndItsSound) {
    host::LaunchOptions options;
    options.play = kDemo;
    options.autoPlay = true;
    options.headless = true;
    options.frames = 150;
    options.shots = {{1, folder_.file("first.png")}, {150, folder_.file("last.png")}};
    options.recordAudio = folder_.file("play.wav");
    ASSERT_EQ(host::runGame(options), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_.file("first.png")));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_.file("last.png")));
    engine::DecodedSound sound;
    ASSERT_TRUE(engine::decodeSound(folder_.file("play.wav"), sound));
    // 735 sound frames belong to each of the 150 frames run, 110250 in all: the recording is
    // exactly as long as the run.
    EXPECT_EQ(sound.frames(), 150 * 735);
    // Automatic play stays a choice of this run: the stored setting is untouched.
    EXPECT_FALSE(engine::KeyValueStore::getInstance().getBoolForKey("tk_auto_play", false));

    // A chart without a course cannot be loaded, and the launcher answers with 2 where the
    // completed run gave 0.
    options.play = folder_.write("bad.tja", "BPM:120\n");
    EXPECT_EQ(host::runGame(options), 2);
}

}  // namespace
