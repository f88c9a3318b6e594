// Action timing and values: moves, jumps, easing, sequences, repeats, instant actions.
// The action manager is stepped with chosen frame times so that hand-overs fall inside frames.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SceneTestSupport.h"
#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/Node.h"

using namespace engine;

namespace {

// Gives each test a running scene with one child node at hand, and a way to advance actions by an
// exact time.
class ActionTest : public scene_test::DirectorFixture {
  protected:
    // The node has to hang below the running scene, because actions of nodes outside it do not
    // advance.
    void SetUp() override {
        DirectorFixture::SetUp();
        scene_ = start(Scene::create());
        node_ = Node::create();
        scene_->addChild(node_);
    }
    /// Steps the actions by `dt` seconds, `count` times.
    void step(float dt, int count = 1) {
        // Drives the action manager directly, so no whole frame is run and dt can be any length,
        // including zero. Tests that care about the real frame rate call frames instead.
        for (int i = 0; i < count; ++i) director().getActionManager().update(dt);
    }

    // A plain pointer that holds no reference, unlike node_.
    Scene* scene_ = nullptr;
    RefPtr<Node> node_;
};

}  // namespace

// At 60 frames a second, 30 frames are half the move: 5 + 60 * 0.5 = 35.
TEST_F(ActionTest, MoveByTakesItsDurationInFramesAndEndsExactly) {
    node_->setPosition(5.f, 5.f);
    node_->runAction(MoveBy::create(1.f, {60.f, -60.f}));
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 35.f, 1e-3f);
    frames(29);
    // After 59 of 60 frames the action must still be there; the next frame has to end it, neither
    // one early nor one late.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(1);
    // Compared exactly: the last step has to land on the end position in spite of the rounding in
    // 60 summed frame times.
    EXPECT_EQ(node_->getPosition(), (Vec2{65.f, -55.f}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, JumpRisesByItsHeightHalfwayThroughEachHop) {
    struct Case {
        int jumps;
        float time;
        float expectedX;
        float expectedY;
    };
    // Height 100 over 1 s, moving by (40, 20): y = 20 t + 4 h f (1 - f) with f the hop fraction.
    const Case cases[] = {
        {1, 0.5f, 20.f, 110.f}, {1, 0.25f, 10.f, 80.f}, {2, 0.25f, 10.f, 105.f},
        {2, 0.5f, 20.f, 10.f},  {1, 1.f, 40.f, 20.f},
    };
    // Two hops at 0.25 s are halfway through the first hop, f = 0.5, so y = 20 * 0.25 + 4 * 100 *
    // 0.5 * 0.5 = 105. At 0.5 s the node touches down between the hops, f = 0, and y is just 10.
    for (const Case& c : cases) {
        node_->setPosition(0.f, 0.f);
        node_->runAction(JumpBy::create(1.f, {40.f, 20.f}, 100.f, c.jumps));
        step(c.time);
        EXPECT_NEAR(node_->getPositionX(), c.expectedX, 1e-3f) << c.jumps << " @" << c.time;
        EXPECT_NEAR(node_->getPositionY(), c.expectedY, 1e-3f) << c.jumps << " @" << c.time;
        // Most cases stop partway, and an unfinished jump would go on moving the node during the
        // next case.
        node_->stopAllActions();
    }
    node_->setPosition(10.f, 10.f);
    // The target is at the starting height, so halfway the node is the full jump height above it:
    // 10 + 50 = 60.
    node_->runAction(JumpTo::create(1.f, {30.f, 10.f}, 50.f, 1));
    step(0.5f);
    EXPECT_NEAR(node_->getPositionY(), 60.f, 1e-3f);
    step(0.5f);
    EXPECT_EQ(node_->getPosition(), (Vec2{30.f, 10.f}));
}

TEST_F(ActionTest, EasingReshapesProgress) {
    using Make = RefPtr<Action> (*)(ActionInterval*);
    // The makers capture nothing, so the lambdas convert to plain function pointers.
    struct Case {
        const char* name;
        Make make;
        float time;
        float expected;  // progress after easing
    };
    // The square root of one half serves two curves at their midpoint: 0.5 to the power 1/2 for
    // "out 2", and the sine or cosine of 45 degrees for the sine eases.
    const float r2 = std::sqrt(0.5f);
    const float pi = std::numbers::pi_v<float>;
    // For "inout 2", the time 0.25 is doubled to 0.5, squared to 0.25 and halved to 0.125. The
    // second half mirrors the first, so 0.75 gives 1 - 0.125 = 0.875.
    const Case cases[] = {
        {"in 2", [](ActionInterval* a) -> RefPtr<Action> { return EaseIn::create(a, 2.f); }, 0.5f, 0.25f},
        {"in 3", [](ActionInterval* a) -> RefPtr<Action> { return EaseIn::create(a, 3.f); }, 0.5f, 0.125f},
        {"out 2", [](ActionInterval* a) -> RefPtr<Action> { return EaseOut::create(a, 2.f); }, 0.5f, r2},
        {"inout 2 early", [](ActionInterval* a) -> RefPtr<Action> { return EaseInOut::create(a, 2.f); },
         0.25f, 0.125f},
        {"inout 2 late", [](ActionInterval* a) -> RefPtr<Action> { return EaseInOut::create(a, 2.f); }, 0.75f,
         0.875f},
        {"sine out", [](ActionInterval* a) -> RefPtr<Action> { return EaseSineOut::create(a); }, 0.5f, r2},
        {"sine out third", [](ActionInterval* a) -> RefPtr<Action> { return EaseSineOut::create(a); },
         1.f / 3.f, 0.5f},
        {"sine in", [](ActionInterval* a) -> RefPtr<Action> { return EaseSineIn::create(a); }, 0.5f,
         1.f - r2},
        {"sine inout", [](ActionInterval* a) -> RefPtr<Action> { return EaseSineInOut::create(a); }, 0.25f,
         0.5f * (1.f - std::cos(pi / 4.f))},
    };
    for (const Case& c : cases) {
        node_->setPosition(0.f, 0.f);
        // A distance of 100 makes x read as a percentage of progress.
        node_->runAction(c.make(MoveBy::create(1.f, {100.f, 0.f})));
        step(c.time);
        EXPECT_NEAR(node_->getPositionX(), 100.f * c.expected, 1e-3f) << c.name;
        // This runs well past the end: the eased value must stop at the full distance and the
        // action must be removed.
        step(1.f);
        EXPECT_NEAR(node_->getPositionX(), 100.f, 1e-3f) << c.name;
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionTest, SequenceHandsOverInsideAFrame) {
    int calls = 0;
    node_->runAction(Sequence::create(MoveBy::create(0.5f, {30.f, 0.f}), CallFunc::create([&] { ++calls; }),
                                      MoveBy::create(0.5f, {0.f, 30.f})));
    // 0.3 s of the 0.5 s move covers 0.6 of 30, which is 18. The call behind it must not have run
    // yet.
    step(0.3f);
    EXPECT_NEAR(node_->getPositionX(), 18.f, 1e-3f);
    EXPECT_EQ(calls, 0);
    // This frame ends the first move 0.1 s in and spends the remaining 0.2 s on the second.
    step(0.3f);
    EXPECT_NEAR(node_->getPositionX(), 30.f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 6.f, 1e-3f);
    EXPECT_EQ(calls, 1);
    // 0.9 s in total puts the second move at 0.4 of its 0.5 s, so y = 24.
    step(0.3f);
    EXPECT_NEAR(node_->getPositionY(), 24.f, 1e-3f);
    step(0.3f);
    EXPECT_EQ(node_->getPosition(), (Vec2{30.f, 30.f}));
    // Later steps must not run the call a second time.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceAtFrameRateLosesNoFrame) {
    // Each move covers 30 units in 30 frames, one unit per frame, so a frame lost at the hand-over
    // would show as y = 0 after frame 31.
    node_->runAction(Sequence::create(MoveBy::create(0.5f, {30.f, 0.f}), MoveBy::create(0.5f, {0.f, 30.f})));
    frames(31);  // 30 frames end the first move; the 31st is already 1/60 s into the second
    EXPECT_NEAR(node_->getPositionX(), 30.f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 1.f, 1e-3f);
    frames(29);
    EXPECT_EQ(node_->getPosition(), (Vec2{30.f, 30.f}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershoot) {
    node_->runAction(RepeatForever::create(MoveBy::create(1.f, {10.f, 0.f})));
    // The second step ends at 1.4 s: round one finishes at 10 and the left-over 0.4 s adds 4.
    // Dropping the left-over at each restart would make x fall behind 7 * i.
    for (int i = 1; i <= 5; ++i) {
        step(0.7f);
        EXPECT_NEAR(node_->getPositionX(), 7.f * i, 1e-3f) << "after " << i << " steps";
    }
    // A frame longer than several rounds runs all of them.
    step(2.5f);
    // 3.5 s so far plus 2.5 s make six full rounds of 10.
    EXPECT_NEAR(node_->getPositionX(), 60.f, 1e-3f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatRestartsFromTheTargetState) {
    node_->runAction(Repeat::create(MoveBy::create(0.5f, {10.f, 0.f}), 3));
    // The second step uses 0.1 s to finish round one at 10 and 0.3 s of round two for 6 more,
    // giving 16. The fourth would reach 1.6 s, but three rounds end at 1.5 s, so x stops at 30.
    const float expected[] = {8.f, 16.f, 24.f, 30.f};
    for (float x : expected) {
        step(0.4f);
        EXPECT_NEAR(node_->getPositionX(), x, 1e-3f);
    }
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    node_->runAction(
        Spawn::create(MoveBy::create(1.f, {100.f, 0.f}), FadeOut::create(0.5f), ScaleTo::create(0.25f, 2.f)));
    // The step times are exact binary fractions, so their sum meets the one-second end without
    // rounding.
    step(0.375f);
    EXPECT_NEAR(node_->getPositionX(), 37.5f, 1e-3f);
    EXPECT_EQ(node_->getOpacity(), 64);  // 255 * 0.25, rounded
    // Scaling ended at 0.25 s, and its result must stay while the longer actions continue.
    EXPECT_EQ(node_->getScale(), 2.f);
    step(0.375f);
    EXPECT_EQ(node_->getOpacity(), 0);
    // The fade is over at 0.5 s, but the one-second move still keeps the spawn alive.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    step(0.25f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PropertyActionsReachTheirValues) {
    node_->setRotation(350.f);
    node_->setScale(1.5f);
    node_->setColor({100, 100, 100});
    node_->setOpacity(0);
    node_->runAction(RotateTo::create(1.f, 10.f));  // the short way: +20 degrees
    // ScaleBy multiplies the starting scale: 1.5 * 2 = 3, and halfway 2.25.
    node_->runAction(ScaleBy::create(1.f, 2.f));
    // The sums leave the colour range and have to be clamped: 100 + 200 gives 255, 100 - 200 gives
    // 0, and 100 + 50 gives 150.
    node_->runAction(TintBy::create(1.f, 200, -200, 50));
    node_->runAction(FadeTo::create(1.f, 200));
    step(0.5f);
    EXPECT_NEAR(node_->getRotation(), 360.f, 1e-3f);
    EXPECT_NEAR(node_->getScale(), 2.25f, 1e-4f);
    EXPECT_EQ(node_->getOpacity(), 100);
    step(0.5f);
    // Rotation is not wrapped at 360: 350 + 20 stays 370, and the later turn by -90 counts from
    // there to 280.
    EXPECT_NEAR(node_->getRotation(), 370.f, 1e-3f);
    EXPECT_NEAR(node_->getScale(), 3.f, 1e-4f);
    EXPECT_EQ(node_->getColor(), (Color3B{255, 0, 150}));
    EXPECT_EQ(node_->getOpacity(), 200);

    node_->runAction(TintTo::create(0.5f, 0, 10, 20));
    node_->runAction(RotateBy::create(0.5f, -90.f));
    step(0.5f);
    EXPECT_EQ(node_->getColor(), (Color3B{0, 10, 20}));
    EXPECT_NEAR(node_->getRotation(), 280.f, 1e-3f);
}

TEST_F(ActionTest, RemoveSelfDetachesCleansUpAndReleases) {
    // Raises the flag from its destructor, the one sure sign that no reference is left.
    struct Watched : Node {
        explicit Watched(bool* gone) : gone_(gone) {}
        ~Watched() override { *gone_ = true; }
        bool* gone_;
    };
    bool gone = false;
    // The test keeps no RefPtr, so removal from the scene can free the node. Once gone is true the
    // pointer dangles and must not be used.
    Node* watched = new Watched(&gone);
    scene_->addChild(watched);
    // A second, endless action on the same node checks that removal also ends actions outside the
    // sequence, which could otherwise keep the node alive.
    watched->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    watched->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(),
                                        CallFunc::create([] { FAIL() << "ran after removal"; })));
    step(0.25f);
    EXPECT_EQ(watched->getParent(), scene_);
    // The frame runs to 0.75 s, past the delay's end at 0.5 s, so time is left over for the
    // trailing call, and it must still not run.
    step(0.5f);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);  // only node_ is left
    EXPECT_TRUE(gone);
}

TEST_F(ActionTest, InstantActionsAndTags) {
    node_->setVisible(false);
    // Show and Place take no time, so one short step runs both and goes on into the delay.
    auto sequence = Sequence::create(Show::create(), Place::create({3.f, 4.f}), DelayTime::create(1.f),
                                     ToggleVisibility::create());
    sequence->setTag(42);
    node_->runAction(sequence);
    EXPECT_EQ(node_->getActionByTag(42), sequence.get());
    step(0.1f);
    EXPECT_TRUE(node_->isVisible());
    EXPECT_EQ(node_->getPosition(), (Vec2{3.f, 4.f}));
    node_->stopActionByTag(42);
    EXPECT_EQ(node_->getActionByTag(42), nullptr);
    // The delay would have ended by now; the node staying visible shows that the stopped sequence
    // never reached its toggle.
    step(1.f);
    EXPECT_TRUE(node_->isVisible());

    node_->runAction(Hide::create());
    // A frame of zero length is enough to carry out an instant action.
    step(0.f);
    EXPECT_FALSE(node_->isVisible());
}

TEST_F(ActionTest, ActionsOfNodesOutsideTheRunningSceneWait) {
    auto offstage = Node::create();
    offstage->runAction(MoveBy::create(1.f, {10.f, 0.f}));
    step(0.5f);
    EXPECT_EQ(offstage->getPositionX(), 0.f);
    scene_->addChild(offstage);
    // The half second spent outside the scene is not made up: x is 5 after this step, not 10. The
    // same holds for the paused half second below.
    step(0.5f);
    EXPECT_NEAR(offstage->getPositionX(), 5.f, 1e-3f);
    offstage->pause();
    step(0.5f);
    EXPECT_NEAR(offstage->getPositionX(), 5.f, 1e-3f);
    offstage->resume();
    step(0.5f);
    EXPECT_NEAR(offstage->getPositionX(), 10.f, 1e-3f);
}

TEST_F(ActionTest, ClonesAndReversesAreIndependent) {
    auto move = MoveBy::create(1.f, {10.f, 0.f});
    auto sequence = Sequence::create(move, DelayTime::create(0.5f), JumpBy::create(0.5f, {0.f, 4.f}, 3.f, 1));
    // Made before the sequence has run, so the reverse cannot depend on anything recorded while
    // running.
    RefPtr<Action> back = sequence->reverse();
    ASSERT_TRUE(back);
    node_->runAction(sequence);
    step(2.f);
    EXPECT_EQ(node_->getPosition(), (Vec2{10.f, 4.f}));
    node_->runAction(back);
    // The parts run backwards in opposite order, the jump first and the move last, which brings
    // the node back to the origin.
    step(2.f);
    EXPECT_EQ(node_->getPosition(), (Vec2{0.f, 0.f}));
    // A move to an absolute position has no reverse, and asking for one gives an empty pointer.
    EXPECT_FALSE(MoveTo::create(1.f, {}).get()->reverse());

    auto other = Node::create();
    scene_->addChild(other);
    // The original has already finished on node_; its clone has to start afresh and move the other
    // node.
    other->runAction(sequence->clone());
    step(1.f);
    EXPECT_NEAR(other->getPositionX(), 10.f, 1e-3f);
}
