// The screen changes of the router: the theme's wipe when its picture loads, a fade when the
// theme has none, on every route that wipes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScreenFixture.h"
#include "app/SceneRouter.h"
#include "engine/TransitionFade.h"
#include "fx/TransitionTexture.h"
#include "result/ResultScene.h"
#include "select/SongSelectScene.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace {

// Starts each test from a theme whose wipe picture loads; a test then alters that one picture
// through blind().
class SceneRouterTest : public app_test::ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so without this
        // check the setup would go on after it.
        if (HasFatalFailure()) return;
        // Parsing a file that does not exist still succeeds and leaves a theme with a wipe picture
        // of its own, which the first row of kPictures relies on.
        ASSERT_TRUE(ThemeReader::getInstance()->parse("/nonexistent/default.csv"));
    }

    // Returns a reference into the theme itself, so assigning to it changes what the router finds
    // until the theme is parsed again.
    static std::string& blind() { return ThemeReader::getInstance()->part(ThemePart::RESULT_BLIND).file; }
};

// The layer a scene was made for (screens are layers in a scene of their own).
template <class Screen>
Screen* screenOf(engine::Scene* scene) {
    if (!scene || scene->getChildren().empty()) return nullptr;
    // The cast gives null for a layer of another kind, so callers can test for the screen and
    // fetch it in one step.
    return dynamic_cast<Screen*>(scene->getChildren().front().get());
}

// set edits the theme's file name in place; wipes tells whether the router must then use the wipe
// or fall back to the fade.
struct Picture {
    const char* name;
    std::function<void(std::string&)> set;
    bool wipes;
};

const Picture kPictures[] = {
    {"the theme's own", [](std::string&) {}, true},
    {"none named", [](std::string& file) { file.clear(); }, false},
    {"one that does not load", [](std::string& file) { file = "/nonexistent/blind.png"; }, false},
};

// Runs the change started on the frame before and checks its kind, that it lasts, and where it ends.
template <class Screen>
void expectChange(bool wipes, engine::Scene* destination = nullptr) {
    // The change is checked five frames either side of its nominal end: a wipe still runs after 55
    // frames and is over after 65, a fade after 25 and 35.
    const int framesToEnd = wipes ? 60 : 30;
    engine::Scene* change = engine::Director::getInstance().getRunningScene();
    if (wipes) {
        ASSERT_NE(dynamic_cast<TransitionTexture*>(change), nullptr);
    } else {
        ASSERT_NE(dynamic_cast<engine::TransitionFade*>(change), nullptr);
    }
    auto* transition = static_cast<engine::TransitionScene*>(change);
    // Holds the destination, so it can still be compared once the transition is gone.
    engine::RefPtr<engine::Scene> into(transition->getInScene());
    EXPECT_NE(screenOf<Screen>(into.get()), nullptr);
    // Given only when a particular scene has to return: a new one of the same type would pass the
    // type check but not this one.
    if (destination) {
        EXPECT_EQ(into.get(), destination);
    }
    for (int i = 0; i < framesToEnd - 5; ++i) engine::Director::getInstance().mainLoop();
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), change) << "still changing";
    for (int i = 0; i < 10; ++i) engine::Director::getInstance().mainLoop();
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), into.get());
}

TEST_F(SceneRouterTest, TheResultScreenComesThroughTheWipeOrAFade) {
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        // Undoes the file name set by the row before, as the first row's set leaves the theme as
        // it is.
        ASSERT_TRUE(ThemeReader::getInstance()->parse("/nonexistent/default.csv"));
        picture.set(blind());
        auto play = engine::Scene::create();
        start(play.get());
        SceneRouter::showResult();
        // One frame lets the director take up the change, which expectChange expects to find
        // running.
        frames(1);
        expectChange<ResultScene>(picture.wipes);
        EXPECT_EQ(director().getSceneStackSize(), 1u);
        restart();
    }
}

TEST_F(SceneRouterTest, BackToTheKeptSongSelectComesThroughTheWipeOrAFade) {
    Config::getInstance()->tk_menu_keep = true;
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        ASSERT_TRUE(ThemeReader::getInstance()->parse("/nonexistent/default.csv"));
        picture.set(blind());
        engine::RefPtr<engine::Scene> select = SongSelectScene::createScene();
        ASSERT_TRUE(select);
        start(select.get());
        // An empty scene takes the place of the play above the song select, so going back must
        // bring the stack from two scenes to one.
        director().pushScene(engine::Scene::create().get());
        frames(1);
        SceneRouter::backToSongSelect();
        frames(1);
        expectChange<SongSelectScene>(picture.wipes, select.get());
        EXPECT_EQ(director().getSceneStackSize(), 1u);
        restart();
    }
}

TEST_F(SceneRouterTest, WithoutAKeptScreenOrWithoutKeepingANewSongSelectComes) {
    struct Case {
        const char* name;
        bool keep;
        bool below;
    };
    // Each row lacks one of the two conditions for a return: the first has no scene below, the
    // second has one but the setting is off.
    for (const Case& c : {Case{"kept but nothing below", true, false}, Case{"not kept", false, true}}) {
        SCOPED_TRACE(c.name);
        Config::getInstance()->tk_menu_keep = c.keep;
        auto first = engine::Scene::create();
        start(first.get());
        if (c.below) {
            director().pushScene(engine::Scene::create().get());
            frames(1);
        }
        // The depth is 1 in the first row and 2 in the second, and must stay so: only the running
        // scene is replaced, and a scene below it remains.
        const size_t depth = director().getSceneStackSize();
        SceneRouter::backToSongSelect();
        frames(1);
        expectChange<SongSelectScene>(true);
        EXPECT_EQ(director().getSceneStackSize(), depth) << "in place of the running screen";
        restart();
    }
}

}  // namespace
