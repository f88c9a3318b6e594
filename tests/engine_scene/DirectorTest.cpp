// The scene stack (run, push, pop, replace, pop to root, scene below the top) and transitions.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/LayerColor.h"
#include "engine/Scheduler.h"
#include "engine/TransitionFade.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "support/TestImages.h"

using namespace engine;
using scene_test::LoggingScene;
using Log = std::vector<std::string>;

namespace {

// The scenes from make write their lifecycle events into the one log_, so a test can check the
// order across scenes, not just within one. They keep the log's address, so log_ must stay alive
// while events can still reach them.
class SceneStackTest : public scene_test::DirectorFixture {
  protected:
    RefPtr<LoggingScene> make(const std::string& name) { return LoggingScene::create(name, &log_); }
    Log take() { return std::exchange(log_, {}); }
    Log log_;
};

}  // namespace

// A scene that is pushed over exits without cleanup and can enter again; a popped one is cleaned
// up. Both changes wait for the next frame, but popping the last scene ends the loop at once.
TEST_F(SceneStackTest, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    auto a = make("a");
    auto b = make("b");
    start(a);
    EXPECT_EQ(take(), (Log{"a:enter", "a:enterDone"}));

    director().pushScene(b);
    EXPECT_EQ(director().getRunningScene(), a.get());  // the change happens at the next frame
    frames(1);
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_EQ(director().getSceneBelowTop(), a.get());
    EXPECT_EQ(take(), (Log{"a:exitStart", "a:exit", "b:enter", "b:enterDone"}));

    director().popScene();
    frames(1);
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_EQ(director().getSceneBelowTop(), nullptr);
    EXPECT_EQ(take(), (Log{"b:exitStart", "b:exit", "b:cleanup", "a:enter", "a:enterDone"}));

    director().popScene();  // the last scene: the loop ends
    EXPECT_TRUE(director().isEnded());
}

// The stack goes a b c, then a b d, then a. b is covered when the pop to the root drops it, so it
// gets a cleanup and no second exit, ahead of the exit of the running d.
TEST_F(SceneStackTest, ReplaceCleansUpAndPopToRootDropsTheMiddle) {
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    auto d = make("d");
    start(a);
    director().pushScene(b);
    frames(1);
    director().pushScene(c);
    frames(1);
    take();

    director().replaceScene(d);
    frames(1);
    EXPECT_EQ(take(), (Log{"c:exitStart", "c:exit", "c:cleanup", "d:enter", "d:enterDone"}));
    EXPECT_EQ(director().getSceneStackSize(), 3u);
    EXPECT_EQ(director().getSceneBelowTop(), b.get());

    director().popToRootScene();
    frames(1);
    EXPECT_EQ(take(), (Log{"b:cleanup", "d:exitStart", "d:exit", "d:cleanup", "a:enter", "a:enterDone"}));
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

// The fade is itself the running scene while it lasts. It starts a's exit and b's entry in its
// first frame and holds back a:exit and b:enterDone until it is over, when b takes its place on
// the stack.
TEST_F(SceneStackTest, FadeTransitionFinishesIntoItsSceneWithInputOff) {
    auto a = make("a");
    auto b = make("b");
    start(a);
    take();
    auto fade = TransitionFade::create(0.5f, b);
    ASSERT_TRUE(fade);
    // The outgoing scene is taken when the fade is made, from the scene running at that moment,
    // not when the fade is put on the stack.
    EXPECT_EQ(fade->getOutScene(), a.get());
    director().replaceScene(fade);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), fade.get());
    EXPECT_EQ(take(), (Log{"a:exitStart", "b:enter"}));
    EXPECT_FALSE(director().getEventDispatcher().isEnabled());
    EXPECT_FALSE(b->isVisible());

    // Half way the screen is black and the scenes swap.
    frames(16);
    // A frame is a sixtieth of a second: 16 of them make about 0.27 s, just past the middle of the
    // 0.5 s fade.
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(director().getRunningScene(), fade.get());

    frames(20);
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_EQ(take(), (Log{"a:exit", "b:enterDone", "a:cleanup"}));
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(SceneStackTest, PushedTransitionKeepsTheSceneBelow) {
    auto a = make("a");
    auto b = make("b");
    start(a);
    take();
    director().pushScene(TransitionFade::create(0.2f, b));
    frames(20);
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_EQ(director().getSceneBelowTop(), a.get());
    EXPECT_EQ(take(), (Log{"a:exitStart", "b:enter", "a:exit", "b:enterDone"}));
    // The fade hid a half way; it must be made visible again for its return.
    EXPECT_TRUE(a->isVisible());

    // Back down through a transition into the kept scene.
    director().popScene();
    // Pop and replace fall between the same two frames, so a never comes back on its own: the pop
    // uncovers it and the replace puts the fade in its place. b is still running and becomes the
    // scene that fades out.
    director().replaceScene(TransitionFade::create(0.2f, a));
    frames(20);
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_EQ(take(), (Log{"b:exitStart", "a:enter", "b:exit", "a:enterDone", "b:cleanup"}));
}

// root is the top of the stack only between the two calls and never runs again. It exited when
// settings covered it, so replacing it owes it a cleanup alone, while the running settings goes
// through the whole exit.
TEST_F(SceneStackTest, ARootReplacedWhileCoveredIsCleanedUp) {
    auto root = make("root");
    auto settings = make("settings");
    auto fresh = make("fresh");
    start(root);
    director().pushScene(settings);
    frames(1);
    take();
    director().popToRootScene();
    director().replaceScene(TransitionFade::create(0.2f, fresh));
    frames(20);
    EXPECT_EQ(director().getRunningScene(), fresh.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_EQ(take(), (Log{"settings:exitStart", "fresh:enter", "root:cleanup", "settings:exit",
                           "fresh:enterDone", "settings:cleanup"}));
}

TEST_F(SceneStackTest, TouchesDuringATransitionAreDropped) {
    auto a = make("a");
    start(a);
    int began = 0;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        return false;
    };
    // A fixed priority ties the listener to no scene, so it still hears touches after a has gone.
    director().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    director().replaceScene(TransitionFade::create(0.2f, make("b")));
    frames(1);
    // The touch is handled in the next frame. During the fade it is lost, not kept for later, so
    // the count after the second touch is 1 and not 2.
    backend_->injectTouchBegan(1, 5.f, 5.f);
    frames(1);
    EXPECT_EQ(began, 0);
    frames(20);
    backend_->injectTouchBegan(2, 5.f, 5.f);
    frames(1);
    EXPECT_EQ(began, 1);
}

TEST_F(SceneStackTest, FadeDrawsBlackHalfWay) {
    auto a = make("a");
    a->addChild(LayerColor::create({255, 255, 255, 255}));
    start(a);
    director().replaceScene(TransitionFade::create(1.f, make("b")));
    frames(31);  // 0.5 s into the fade
    const Image frame = backend_->graphics().readPixels();
    ASSERT_GT(frame.pixels.size(), 4u);
    // Offset of the red byte of the middle pixel, at 4 bytes a pixel: a 4 x 2 frame would give (1
    // * 4 + 2) * 4 = 24.
    const size_t centre = (static_cast<size_t>(frame.height / 2) * frame.width + frame.width / 2) * 4;
    EXPECT_LT(frame.pixels[centre], 8);
    frames(40);
    const Image after = backend_->graphics().readPixels();
    EXPECT_LT(after.pixels[centre], 8);  // b is empty: black
    director().replaceScene(a);
    frames(1);
    const Image white = backend_->graphics().readPixels();
    EXPECT_GT(white.pixels[centre], 247);
}

TEST_F(SceneStackTest, KeptSceneSurvivesAPushAReplaceAboveItAndComesBack) {
    // Song select kept underneath: play pushed over it, replaced by results, which drop back.
    auto select = make("select");
    auto play = make("play");
    auto result = make("result");
    start(select);
    director().pushScene(TransitionFade::create(0.2f, play));
    frames(20);
    director().replaceScene(TransitionFade::create(0.2f, result));
    frames(20);
    EXPECT_EQ(director().getRunningScene(), result.get());
    EXPECT_EQ(director().getSceneBelowTop(), select.get());
    take();

    // The pointer is read before the pop, while select is still the scene below. It holds no
    // reference; the test's own select keeps the scene alive.
    Scene* below = director().getSceneBelowTop();
    director().popScene();
    director().replaceScene(TransitionFade::create(0.2f, below));
    frames(20);
    EXPECT_EQ(director().getRunningScene(), select.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_EQ(take(),
              (Log{"result:exitStart", "select:enter", "result:exit", "select:enterDone", "result:cleanup"}));
    EXPECT_EQ(play->getReferenceCount(), 1);  // only the test holds it now
    EXPECT_EQ(result->getReferenceCount(), 1);
}

TEST_F(SceneStackTest, AChangeDuringATransitionCutsItShort) {
    // The player leaves play (for example by the home key) while the change into it still runs.
    auto select = make("select");
    auto play = make("play");
    auto again = make("again");
    start(select);
    director().replaceScene(TransitionFade::create(1.f, play));
    frames(40);  // past half way: play shows
    ASSERT_TRUE(play->isVisible());
    take();

    // The running scene is still the first fade, so the new fade takes that fade, not play, as its
    // outgoing scene; select and play must both leave through it.
    director().replaceScene(TransitionFade::create(0.2f, again));
    frames(60);
    EXPECT_EQ(director().getRunningScene(), again.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_TRUE(again->isRunning());
    EXPECT_TRUE(again->isVisible());
    EXPECT_FALSE(play->isRunning());
    EXPECT_FALSE(select->isRunning());
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
    EXPECT_EQ(select->getReferenceCount(), 1);  // only the test holds them now
    EXPECT_EQ(play->getReferenceCount(), 1);
    const Log log = take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "again:enter"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "play:cleanup"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "select:cleanup"), 1);
}

TEST_F(SceneStackTest, AKeptSceneComesBackWhenThePushIntoPlayIsCutShort) {
    auto select = make("select");
    auto play = make("play");
    start(select);
    director().pushScene(TransitionFade::create(1.f, play));
    frames(40);
    take();

    // The unfinished fade is the top entry in place of play, so the scene below is select already.
    Scene* below = director().getSceneBelowTop();
    ASSERT_EQ(below, select.get());
    director().popScene();
    director().replaceScene(TransitionFade::create(0.2f, below));
    frames(60);
    EXPECT_EQ(director().getRunningScene(), select.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_TRUE(select->isRunning());
    EXPECT_TRUE(select->isVisible());
    EXPECT_FALSE(play->isRunning());
    EXPECT_EQ(play->getReferenceCount(), 1);
    const Log log = take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "select:cleanup"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "play:cleanup"), 1);
}

// Song select starts a play and opens the settings in the same frame: the settings' change
// covers the play's, so leaving the settings brings in the play's change, a transition itself.
TEST_F(SceneStackTest, AChangeThatBringsInAnotherChangeStillExitsItsOutgoingScene) {
    auto select = make("select");
    auto play = make("play");
    auto settings = make("settings");
    start(select);
    director().pushScene(TransitionFade::create(1.f, play));
    // No frame runs between the pushes, so the stack is select, the fade into play, the fade into
    // settings. The second fade is made while select is still running and takes select as its
    // outgoing scene.
    director().pushScene(TransitionFade::create(0.5f, settings));
    frames(40);
    ASSERT_EQ(director().getRunningScene(), settings.get());
    take();

    Scene* below = director().getSceneBelowTop();
    ASSERT_NE(below, select.get());
    director().popScene();
    director().replaceScene(TransitionFade::create(0.5f, below));
    // Two fades run one after the other, 0.5 s to bring in play's fade and then that fade's own 1
    // s; 120 frames make 2 s.
    frames(120);
    EXPECT_EQ(director().getRunningScene(), play.get());
    EXPECT_TRUE(play->isRunning());
    EXPECT_FALSE(settings->isRunning());
    EXPECT_FALSE(select->isRunning());
    EXPECT_EQ(settings->getReferenceCount(), 1);  // only the test holds it now
    const Log log = take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "settings:exit"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "settings:cleanup"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "select:exit"), 0);  // it left when the settings came
    EXPECT_EQ(std::count(log.begin(), log.end(), "play:enter"), 1);
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
}

TEST_F(SceneStackTest, APlainReplaceDuringATransitionEntersAtOnce) {
    auto select = make("select");
    auto play = make("play");
    auto plain = make("plain");
    start(select);
    director().replaceScene(TransitionFade::create(1.f, play));
    frames(10);
    take();
    // Cut at about 0.15 s, the fade settles what it had left open before plain enters: select,
    // whose exit had only started, now exits, and play, which entered but never got its enterDone,
    // is taken out again. Both are then cleaned up, as neither is on the stack any more.
    director().replaceScene(plain);
    frames(60);
    EXPECT_EQ(director().getRunningScene(), plain.get());
    EXPECT_EQ(take(), (Log{"select:exit", "play:exitStart", "play:exit", "select:cleanup", "play:cleanup",
                           "plain:enter", "plain:enterDone"}));
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
}

TEST_F(SceneStackTest, FramesWithoutDrawingStillRunUpdatesActionsAndSceneChanges) {
    auto a = make("a");
    a->addChild(LayerColor::create({255, 255, 255, 255}));
    start(a);  // drawn once: white
    director().setDrawingEnabled(false);
    const unsigned before = director().getTotalFrames();
    int updates = 0;
    // The fixture is the key, not a scene, so the updates go on through the change of scene.
    director().getScheduler().scheduleUpdate(
        this, 0, [&](float) { ++updates; }, false);
    auto b = make("b");
    director().replaceScene(TransitionFade::create(0.1f, b));
    take();
    frames(20);
    EXPECT_EQ(director().getRunningScene(), b.get());  // the fade ran to its end undrawn
    EXPECT_EQ(take(), (Log{"a:exitStart", "b:enter", "a:exit", "b:enterDone", "a:cleanup"}));
    EXPECT_EQ(updates, 20);
    EXPECT_EQ(director().getTotalFrames(), before + 20);
    const Image frame = backend_->graphics().readPixels();
    const size_t centre = (static_cast<size_t>(frame.height / 2) * frame.width + frame.width / 2) * 4;
    EXPECT_GT(frame.pixels[centre], 247);  // still the last drawn frame
    // The callback refers to the local updates, so it must be off the scheduler before the test
    // returns.
    director().getScheduler().unscheduleUpdate(this);
}

TEST_F(SceneStackTest, ALetterBoxedWindowShowsNothingInItsBars) {
    // 1280 x 720 shown in 640 x 480 pixels: half scale, 60-pixel bars above and below.
    auto boxed = createHeadlessBackend({640.f, 480.f});
    ASSERT_TRUE(boxed);
    // The director now uses a back end local to this test; the reset at the end runs while that
    // back end still exists.
    director().setBackend(boxed.get());
    director().setDesignResolutionSize(1280.f, 720.f);
    auto scene = make("wide");
    // Pictures wider and taller than the design area, one of them inside a clip that is too.
    auto white = LayerColor::create({255, 255, 255, 255}, 2000.f, 2000.f);
    // White covers -300 to 1700 on both axes, past every edge of the 1280 x 720 design area and
    // past the bars, which are 120 units high at half scale.
    white->setPosition(-300.f, -300.f);
    scene->addChild(white);
    // The clip ends at x = 600, which is pixel 300, so column 100 lies inside it and column 500
    // outside. It also reaches below and above the design area, so the clip alone would not keep
    // red out of the bars.
    auto clip = ClippingRectangleNode::create({-100.f, -100.f, 700.f, 2000.f});
    auto red = LayerColor::create({255, 0, 0, 255}, 2000.f, 2000.f);
    red->setPosition(-300.f, -300.f);
    clip->addChild(red);
    scene->addChild(clip);
    start(scene);
    const Image frame = boxed->graphics().readPixels();
    struct Case {
        int x, y;
        Color4B color;
    };
    const Case cases[] = {
        {100, 30, {0, 0, 0, 255}},         // bar above, under the clip
        {500, 30, {0, 0, 0, 255}},         // bar above, outside the clip
        {100, 460, {0, 0, 0, 255}},        // bar below
        {100, 240, {255, 0, 0, 255}},      // design area inside the clip
        {500, 240, {255, 255, 255, 255}},  // design area outside the clip
    };
    for (const Case& c : cases) {
        const Color4B p = test::pixelAt(frame, c.x, c.y);
        // Colours are compared as ints so that a failure prints numbers instead of characters;
        // alpha is left out.
        EXPECT_EQ(std::vector<int>({p.r, p.g, p.b}), std::vector<int>({c.color.r, c.color.g, c.color.b}))
            << c.x << "," << c.y;
    }
    director().reset();
}
