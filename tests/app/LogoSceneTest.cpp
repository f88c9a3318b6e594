#include <gtest/gtest.h>

#include <vector>

#include "ScreenFixture.h"
#include "app/LogoScene.h"
#include "engine/TransitionFade.h"
#include "select/SongSelectScene.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace {

using LogoSceneTest = app_test::ScreenFixture;

// The frame (counted from 1) on which the screen hands over, for the given frame times.
int handOverFrame(LogoScene& logo, const std::vector<float>& times) {
    for (size_t i = 0; i < times.size(); ++i) {
        logo.update(times[i]);
        if (logo.step == 4) return int(i) + 1;
    }
    return -1;
}

TEST_F(LogoSceneTest, HandsOverOnceOneSecondHasPassedSinceTheTitleShowed) {
    struct Case {
        const char* name;
        std::vector<float> times;
        int frame;
    };
    auto repeat = [](std::vector<float> head, float dt, int count) {
        head.insert(head.end(), count, dt);
        return head;
    };
    const Case cases[] = {
        // 13 x 0.047 s passes 0.6 s; then 22 frames (scan and preload included) pass 1.0 s.
        {"even frames", repeat({}, 0.047f, 60), 13 + 22},
        // The slow frames of the scan and the preload count 0.05 s each, so 30 more frames of
        // 0.031 s are needed.
        {"slow scan", repeat(repeat(repeat({}, 0.047f, 13), 3.0f, 2), 0.031f, 40), 13 + 2 + 30},
    };
    for (const Case& c : cases) {
        restart();
        engine::RefPtr<LogoScene> logo = LogoScene::create();
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(handOverFrame(*logo, c.times), c.frame) << c.name;
    }
}

TEST_F(LogoSceneTest, ScansThenFadesIntoSongSelectWithAnyTheme) {
    // The built-in theme has all the pictures the start screen loads; a theme of the chart folder
    // that names none of them starts the same.
    for (bool ownTheme : {false, true}) {
        SCOPED_TRACE(ownTheme);
        restart();
        if (ownTheme) folder_.write("theme/default/default.csv", "#NAME,Bare\n#RESOLUTION,1280,720\n");
        director().runWithScene(LogoScene::createScene().get());
        frames(2);
        EXPECT_EQ(ThemeReader::getInstance()->themeName, "");
        // 0.6 s of title, then 1.0 s before the 0.5 s fade.
        frames(40);
        EXPECT_EQ(ThemeReader::getInstance()->themeName, ownTheme ? "Bare" : "Default");
        EXPECT_EQ(ThemeReader::getInstance()->part(ThemePart::NOTE).file.empty(), ownTheme);
        frames(62);
        EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director().getRunningScene()), nullptr);
        frames(32);
        engine::Scene* running = director().getRunningScene();
        ASSERT_NE(running, nullptr);
        ASSERT_FALSE(running->getChildren().empty());
        EXPECT_NE(dynamic_cast<SongSelectScene*>(running->getChildren().front().get()), nullptr);
        ThemeReader::getInstance()->clear();
    }
}

}  // namespace
