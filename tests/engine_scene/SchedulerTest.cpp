// Per-frame updates, timed callbacks, pausing, and the director's frame time and counter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

using namespace engine;

TEST(Scheduler, IntervalsRepeatsDelaysAndOnce) {
    struct Case {
        const char* name;
        float interval;
        int repeat;
        float delay;
        std::vector<float> expectedCallTimes;  // within 1 s stepped by 1/8 s
    };
    // The repeat number counts the calls after the first, so 1 means two calls and 2 means three.
    // With a delay of 0.3 s the first call comes on the next step, 0.375 s; the step at 0.5 s is
    // too early for another 0.25 s, so the second falls at 0.625 s. Steps of 1/8 s are exact in
    // binary, so the times carry no rounding from the clock.
    const Case cases[] = {
        {"every 0.25 s", 0.25f, Scheduler::REPEAT_FOREVER, 0.f, {0.25f, 0.5f, 0.75f, 1.f}},
        {"twice after a delay", 0.25f, 1, 0.3f, {0.375f, 0.625f}},
        {"once", 0.f, 0, 0.5f, {0.5f}},
        {"every frame, 3 calls", 0.f, 2, 0.f, {0.125f, 0.25f, 0.375f}},
    };
    for (const Case& c : cases) {
        Scheduler scheduler;
        int target = 0;
        float now = 0.f;
        std::vector<float> calls;
        // The target is only an address that, with the key, identifies the callback, so a plain
        // int will do. The callback reads the current time when it runs.
        scheduler.schedule([&](float) { calls.push_back(now); }, &target, c.interval, c.repeat, c.delay,
                           false, "key");
        for (int i = 1; i <= 8; ++i) {
            now = 0.125f * static_cast<float>(i);
            scheduler.update(0.125f);
        }
        ASSERT_EQ(calls.size(), c.expectedCallTimes.size()) << c.name;
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_NEAR(calls[i], c.expectedCallTimes[i], 1e-4f) << c.name;
        // A callback that has used up its repeats removes itself, so only the endless one is still
        // scheduled after the last step.
        EXPECT_EQ(scheduler.isScheduled("key", &target), c.repeat == Scheduler::REPEAT_FOREVER) << c.name;
    }
}

TEST(Scheduler, ALongFrameOwesEveryInterval) {
    Scheduler scheduler;
    int target = 0;
    std::vector<float> dts;
    scheduler.schedule([&](float dt) { dts.push_back(dt); }, &target, 0.1f, Scheduler::REPEAT_FOREVER, 0.f,
                       false, "k");
    scheduler.update(0.05f);
    // The first update leaves 0.05 s pending. With these 0.3 s the total is 0.35 s, which holds
    // three whole intervals, so all three calls are made within this one update.
    scheduler.update(0.3f);
    ASSERT_EQ(dts.size(), 3u);
    EXPECT_NEAR(dts[1], 0.1f, 1e-6f);
    EXPECT_NEAR(dts[2], 0.1f, 1e-6f);
    // 0.05 s of the long frame count towards the next call, yet every second is reported once.
    scheduler.update(0.05f);
    ASSERT_EQ(dts.size(), 4u);
    EXPECT_NEAR(dts[0] + dts[1] + dts[2] + dts[3], 0.4f, 1e-5f);
}

TEST(Scheduler, UpdatesRunByPriorityAndPauseWithTheirTarget) {
    Scheduler scheduler;
    int a = 0, b = 0, c = 0;
    std::vector<std::string> order;
    scheduler.scheduleUpdate(
        &a, 5, [&](float) { order.push_back("a"); }, false);
    scheduler.scheduleUpdate(
        &b, -1, [&](float) { order.push_back("b"); }, false);
    scheduler.scheduleUpdate(
        &c, 5, [&](float) { order.push_back("c"); }, false);
    scheduler.update(0.1f);
    // Lower priorities run first, and equal ones in the order they were scheduled, so a comes
    // before c.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));

    order.clear();
    scheduler.pauseTarget(&a);
    scheduler.update(0.1f);
    scheduler.resumeTarget(&a);
    scheduler.unscheduleUpdate(&b);
    scheduler.update(0.1f);
    // The first update skips the paused a and gives b, c. After the resume and the removal of b
    // the second gives a, c: a has kept its place ahead of c through the pause.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a", "c"}));
}

TEST(Scheduler, CallbacksMayUnscheduleAndRescheduleDuringAFrame) {
    Scheduler scheduler;
    int target = 0;
    int calls = 0;
    int added = 0;
    scheduler.schedule(
        [&](float) {
            // The callback removes its own entry while it is still running and goes on using its
            // captures afterwards, so the function object has to stay alive until it returns.
            ++calls;
            scheduler.unschedule("self", &target);
            scheduler.schedule([&](float) { ++added; }, &target, 0.f, Scheduler::REPEAT_FOREVER, 0.f, false,
                               "added");
        },
        &target, 0.f, Scheduler::REPEAT_FOREVER, 0.f, false, "self");
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(added, 0);  // starts next frame
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(added, 1);
    // The time scale multiplies the frame time before the callbacks see it: 0.1 * 0.5 = 0.05.
    scheduler.setTimeScale(0.5f);
    float seen = 0.f;
    scheduler.scheduleUpdate(
        &target, 0, [&](float dt) { seen = dt; }, false);
    scheduler.update(0.1f);
    EXPECT_FLOAT_EQ(seen, 0.05f);
}

class FrameTest : public scene_test::DirectorFixture {};

TEST_F(FrameTest, NodeUpdatesSeeFrameTimesCounterAndZeroDelta) {
    // Records the frame time of each update along with the director's frame counter as it stands
    // during that update.
    struct Ticker : Node {
        void update(float dt) override {
            dts.push_back(dt);
            framesSeen.push_back(Director::getInstance().getTotalFrames());
        }
        std::vector<float> dts;
        std::vector<unsigned> framesSeen;
    };
    Scene* scene = start(Scene::create());
    // Starting the scene already runs one frame, which is why the counts below begin at 1.
    EXPECT_EQ(director().getTotalFrames(), 1u);
    auto* ticker = new Ticker;
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    frames(2);
    // The request holds for a single frame: the third update gets 0 and the fourth is back to 1/60
    // s.
    director().setNextDeltaTimeZero(true);
    frames(2);
    ASSERT_EQ(ticker->dts.size(), 4u);
    EXPECT_NEAR(ticker->dts[0], 1.f / 60.f, 1e-6f);
    EXPECT_NEAR(ticker->dts[1], 1.f / 60.f, 1e-6f);
    EXPECT_EQ(ticker->dts[2], 0.f);
    EXPECT_NEAR(ticker->dts[3], 1.f / 60.f, 1e-6f);
    // The counter goes up after the updates, so the first update still sees the 1 left by the
    // start. After four updates it stands at 5.
    EXPECT_EQ(ticker->framesSeen, (std::vector<unsigned>{1, 2, 3, 4}));

    // Stopped: no updates and no drawn frames; restarting does not count the pause as frame time.
    director().stopAnimation();
    frames(3);
    director().startAnimation();
    frames(1);
    ASSERT_EQ(ticker->dts.size(), 5u);
    EXPECT_EQ(ticker->dts[4], 0.f);
    // The three stopped frames are not counted, so only the frame after the restart adds to the 5
    // reached before.
    EXPECT_EQ(director().getTotalFrames(), 6u);

    ticker->unscheduleUpdate();
    frames(1);
    EXPECT_EQ(ticker->dts.size(), 5u);
}

TEST_F(FrameTest, NodeCallbacksOnceAndPause) {
    Scene* scene = start(Scene::create());
    auto node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    int once = 0;
    // Six frames of 1/60 s make 0.1 s, just over the interval, so rounding in the frame times
    // cannot push a call into the next frame. Eighteen frames give three calls.
    node->schedule([&](float) { ++ticks; }, 0.095f, "tick");
    node->scheduleOnce([&](float) { ++once; }, 0.24f, "once");
    frames(18);  // 0.3 s
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    node->pause();
    // These 12 frames last 0.2 s, enough for two more ticks if the pause did not hold. After the
    // resume six frames bring just one.
    frames(12);
    EXPECT_EQ(ticks, 3);
    node->resume();
    frames(6);
    EXPECT_EQ(ticks, 4);
    // Leaving the scene with cleanup drops the callbacks.
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(FrameTest, ANodeMayRemoveItselfInItsOwnUpdate) {
    struct SelfRemover : Node {
        void update(float) override {
            // The scene gives up its reference here, yet the next line still reads a member. The
            // node therefore has to be held by someone else until its update returns.
            removeFromParent();
            *detached = getParent() == nullptr;  // still alive here
        }
        ~SelfRemover() override { *gone = true; }
        bool* detached = nullptr;
        bool* gone = nullptr;
    };
    bool detached = false;
    bool gone = false;
    Scene* scene = start(Scene::create());
    // The scene becomes the only lasting owner through addChild, so this pointer must not be used
    // once the frames have run.
    auto* node = new SelfRemover;
    node->detached = &detached;
    node->gone = &gone;
    scene->addChild(node);
    node->scheduleUpdate();
    int timerCalls = 0;
    auto other = Node::create();
    scene->addChild(other);
    other->schedule(
        [&](float) {
            ++timerCalls;
            other->removeFromParent();
            other = nullptr;  // drops the last reference inside the callback
        },
        0.f, "once");
    // The second frame shows that neither the removed node nor the timed callback is called again.
    frames(2);
    EXPECT_TRUE(detached);
    EXPECT_TRUE(gone);
    EXPECT_EQ(timerCalls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(FrameTest, QuitAndEndStopTheLoop) {
    start(Scene::create());
    InputEvent quit;
    quit.type = InputEvent::Type::Quit;
    // The event waits in the queue before the loop begins. Without it run() would have nothing
    // here to make it return.
    backend_->injectEvent(quit);
    director().run();  // returns after the frame that saw the quit
    EXPECT_TRUE(director().isEnded());
    // The one counted frame is that of the start. The pass that handles the quit adds none.
    EXPECT_EQ(director().getTotalFrames(), 1u);
}
