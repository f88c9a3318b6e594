// Touch, keyboard, wheel and custom event delivery: claiming, swallowing, priorities, removal and
// stopping during a dispatch, pausing with the node, and the pixel-to-world conversion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerMouse.h"
#include "engine/EventListenerTouch.h"
#include "engine/Node.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

// Feeds input to a headless backend and checks which listeners hear it, in what order, and in what
// state it reaches them. Touches, keys, wheel turns and app events are injected in output pixels
// with y down, and reach the listeners when frames() runs; custom events go straight to the
// dispatcher. Listeners are tied to nodes of one scene or given a fixed priority, and those made
// by touchListener() append to the shared log_, which the tests compare as a whole, so both a
// missing and an extra call fail.
class EventTest : public scene_test::DirectorFixture {
  protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        scene_ = start(Scene::create());
    }
    EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

    /// A node on the scene with a one-by-one listener that logs "name:phase" and claims when
    /// `claims` is true.
    RefPtr<EventListenerTouchOneByOne> touchListener(const std::string& name, bool claims, bool swallow,
                                                     Node* node) {
        auto listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The callbacks copy the name because they outlive this call. The return value is the
        // claim: with false, the listener hears no move, end or cancel for that touch.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log_.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log_.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log_.push_back(name + ":cancelled"); };
        // A null node leaves the listener unregistered, so the caller can give it a fixed priority
        // or register it later.
        if (node) {
            dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        }
        return listener;
    }

    // The scene's reference keeps the node alive once the local one is gone, so the returned
    // pointer is good only while the node stays in the scene. Among equal z values, the later node
    // is drawn on top and hears touches first.
    Node* addNode(int z = 0) {
        auto node = Node::create();
        scene_->addChild(node, z);
        return node;
    }

    /// Taps at output pixel (x, y): down, move, up over three frames.
    void tap(float x = 100.f, float y = 100.f) {
        backend_->injectTouchBegan(1, x, y);
        frames(1);
        backend_->injectTouchMoved(1, x + 5.f, y);
        frames(1);
        backend_->injectTouchEnded(1, x + 5.f, y);
        frames(1);
    }

    Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

}  // namespace

// The upper listener is asked first and declines, so the touch goes on to the lower one. From then
// on the claimer alone is called, and "above" appears just once in the log.
TEST_F(EventTest, TheClaimerAloneReceivesMovesAndEnd) {
    Node* below = addNode(0);
    Node* above = addNode(1);
    touchListener("below", true, false, below);
    touchListener("above", false, false, above);
    tap();
    EXPECT_EQ(log_, (std::vector<std::string>{"above:began", "below:began", "below:moved", "below:ended"}));
}

// Swallowing takes effect only together with a claim. In the third case "above" would swallow but
// declines, so "below" still gets the whole touch. In the second both claim without swallowing,
// and each phase goes to both, top first.
TEST_F(EventTest, SwallowingStopsLowerListenersOnlyForClaimedTouches) {
    struct Case {
        bool aboveClaims;
        bool aboveSwallows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, true, {"above:began", "above:moved", "above:ended"}},
        {true,
         false,
         {"above:began", "below:began", "above:moved", "below:moved", "above:ended", "below:ended"}},
        {false, true, {"above:began", "below:began", "below:moved", "below:ended"}},
    };
    for (const Case& c : cases) {
        log_.clear();
        // The nodes of earlier cases stay in the scene, so their listeners have to go or they
        // would log into this case too.
        dispatcher().removeAllEventListeners();
        Node* below = addNode(0);
        Node* above = addNode(0);  // same z, later arrival: drawn on top
        touchListener("below", true, false, below);
        touchListener("above", c.aboveClaims, c.aboveSwallows, above);
        tap();
        EXPECT_EQ(log_, c.expected) << c.aboveClaims << c.aboveSwallows;
    }
}

// Expected order: negative priorities ascending (-5, -1), then the scene graph from the topmost
// node down, then positive priorities ascending (1, 2). Registration runs in a different order, so
// the result cannot come from that.
TEST_F(EventTest, FixedPrioritiesSurroundTheSceneGraph) {
    Node* low = addNode(-1);
    auto child = Node::create();
    // A z value ranks a node among its siblings only: the child's 5 puts it above its parent
    // "graphLow" but not above "graphTop", whose z of 0 beats the parent's -1.
    low->addChild(child, 5);  // inside a node drawn below, so still below "top"
    Node* top = addNode(0);
    touchListener("graphLow", false, false, low);
    touchListener("graphChild", false, false, child);
    touchListener("graphTop", false, false, top);
    dispatcher().addEventListenerWithFixedPriority(touchListener("fixed+2", false, false, nullptr), 2);
    dispatcher().addEventListenerWithFixedPriority(touchListener("fixed-1", false, false, nullptr), -1);
    dispatcher().addEventListenerWithFixedPriority(touchListener("fixed-5", false, false, nullptr), -5);
    dispatcher().addEventListenerWithFixedPriority(touchListener("fixed+1", false, false, nullptr), 1);
    backend_->injectTouchBegan(1, 10.f, 10.f);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"fixed-5:began", "fixed-1:began", "graphTop:began",
                                              "graphChild:began", "graphLow:began", "fixed+1:began",
                                              "fixed+2:began"}));
}

TEST_F(EventTest, ListenersRemovedDuringADispatchHearNothingMore) {
    Node* node = addNode();
    // Declared ahead of the callback that captures it by reference; it is filled in before the
    // first touch arrives.
    RefPtr<EventListenerTouchOneByOne> second;
    auto first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        log_.push_back("first:began");
        dispatcher().removeEventListener(second);
        dispatcher().removeEventListener(first);  // itself, while running
        // Added now: hears the next touch, not this one.
        touchListener("late", false, false, addNode());
        return false;
    };
    second = touchListener("second", true, false, nullptr);
    // Priority -1 puts this listener ahead of the scene graph, so "second" is still waiting its
    // turn when it is removed.
    dispatcher().addEventListenerWithFixedPriority(first, -1);
    dispatcher().addEventListenerWithSceneGraphPriority(second, node);
    backend_->injectTouchBegan(1, 10.f, 10.f);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"first:began"}));
    EXPECT_FALSE(second->isRegistered());
    // A second touch with a new id shows the lasting result: "first" and "second" stay silent, and
    // "late", added during the previous dispatch, is now heard.
    backend_->injectTouchBegan(2, 10.f, 10.f);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"first:began", "late:began"}));
}

TEST_F(EventTest, ANodeDestroyedDuringADispatchTakesItsListenerAlong) {
    RefPtr<Node> doomed = Node::create();
    scene_->addChild(doomed, 0);
    // With this reference gone, removing the node from the scene destroys it, which is the
    // situation the test needs.
    doomed = nullptr;  // held by the scene only
    Node* top = addNode(1);
    auto killer = touchListener("killer", false, false, top);
    // Replaces the logging callback set by touchListener(). The call inside also removes "top",
    // the node of the running listener, so neither node may be used after the dispatch; the
    // listener object itself is still held by `killer`.
    killer->onTouchBegan = [&](Touch*, Event*) {
        log_.push_back("killer:began");
        scene_->removeAllChildren();  // destroys the node under the next listener
        return false;
    };
    // The front child is the doomed node: it was added first and has the lower z. It is reached
    // through the scene so that no extra reference keeps it alive.
    touchListener("doomed", false, false, scene_->getChildren().front());
    backend_->injectTouchBegan(1, 10.f, 10.f);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"killer:began"}));
}

// Whatever way the owner goes (taken off its parent, or dropped without ever entering), its
// fixed-priority and custom listeners go with it; a listener nobody owns stays.
TEST_F(EventTest, FixedPriorityListenersGoWithTheNodeThatOwnsThem) {
    // The first round takes the owner off the scene and then drops it; the second drops an owner
    // that never entered. Both must unregister its listeners.
    for (bool entered : {true, false}) {
        int heard = 0;
        RefPtr<Node> owner = Node::create();
        if (entered) scene_->addChild(owner);
        auto keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [&heard](KeyCode, Event*) { ++heard; };
        // The third argument names the owning node, whose going ends the registration. The local
        // `keys` keeps the listener object alive, so its state can still be asked for afterwards.
        dispatcher().addEventListenerWithFixedPriority(keys, -1, owner);
        auto custom = dispatcher().addCustomEventListener(
            "ping", [&heard](EventCustom*) { ++heard; }, owner);
        auto unowned = EventListenerKeyboard::create();
        dispatcher().addEventListenerWithFixedPriority(unowned, 1);

        // The scene holds a reference of its own, so the node has to leave it before clearing
        // `owner` can release the last one.
        if (entered) scene_->removeChild(owner, false);
        owner = nullptr;
        EXPECT_FALSE(keys->isRegistered()) << entered;
        EXPECT_FALSE(custom->isRegistered()) << entered;
        EXPECT_TRUE(unowned->isRegistered()) << entered;
        // A key press and a custom event check that the listeners are really silent, not just
        // marked as unregistered: either callback would raise the shared counter.
        backend_->injectKeyPressed(KeyCode::F);
        frames(1);
        dispatcher().dispatchCustomEvent("ping");
        EXPECT_EQ(heard, 0) << entered;
        // Nobody owns this listener, so it would otherwise still be registered in the next round.
        dispatcher().removeEventListener(unowned);
    }
}

TEST_F(EventTest, StopPropagationEndsTheDispatch) {
    auto first = touchListener("first", false, false, addNode(1));
    touchListener("second", false, false, addNode(0));
    // The callback returns false and the listener does not swallow, so stopPropagation() is the
    // one thing that keeps the touch from "second".
    first->onTouchBegan = [&](Touch*, Event* event) {
        log_.push_back("first:began");
        event->stopPropagation();
        return false;
    };
    backend_->injectTouchBegan(1, 10.f, 10.f);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"first:began"}));
}

// Each silent listener would claim the touch, so a leak would show up as moves and an end as well
// as a began. The four reasons for silence are a hidden parent, a node that never entered the
// scene, a paused node and a disabled listener.
TEST_F(EventTest, ListenersOfHiddenStoppedOrDisabledNodesArePaused) {
    Node* hiddenParent = addNode();
    auto hiddenChild = Node::create();
    hiddenParent->addChild(hiddenChild);
    // Hiding the parent is enough: the child's own visibility is untouched, yet its listener must
    // fall silent.
    hiddenParent->setVisible(false);
    touchListener("hidden", true, false, hiddenChild);
    auto offstage = Node::create();
    touchListener("offstage", true, false, offstage);
    Node* paused = addNode();
    touchListener("paused", true, false, paused);
    paused->pause();
    auto disabled = touchListener("disabled", true, false, addNode());
    disabled->setEnabled(false);
    touchListener("shown", false, false, addNode());
    tap();
    EXPECT_EQ(log_, (std::vector<std::string>{"shown:began"}));

    log_.clear();
    hiddenParent->setVisible(true);
    paused->resume();
    tap();
    // The order is the reverse of the nodes' arrival, as all have the same z. "shown" declines and
    // so logs no moves; "offstage" and "disabled" remain silent because nothing about them has
    // changed.
    EXPECT_EQ(log_, (std::vector<std::string>{"shown:began", "paused:began", "hidden:began", "paused:moved",
                                              "hidden:moved", "paused:ended", "hidden:ended"}));
}

TEST_F(EventTest, ClaimedTouchesEndAsCancelsWhenTheClaimerCannotHear) {
    Node* node = addNode();
    touchListener("menu", true, false, node);
    // Hidden while the finger is down.
    backend_->injectTouchBegan(1, 10.f, 10.f);
    frames(1);
    // The claimer cannot hear the move that follows, so it gets one cancel in its place. The touch
    // is then over for it: the later end adds nothing to the log.
    node->setVisible(false);
    backend_->injectTouchMoved(1, 12.f, 10.f);
    backend_->injectTouchEnded(1, 12.f, 10.f);
    frames(1);
    node->setVisible(true);
    // Input switched off (a transition) while the finger is down.
    backend_->injectTouchBegan(2, 10.f, 10.f);
    frames(1);
    // With the dispatcher off, touch 2, claimed before, ends in a single cancel. Touch 3 begins
    // while input is off, so nobody claims it and it leaves no trace, not even a cancel.
    dispatcher().setEnabled(false);
    backend_->injectTouchMoved(2, 12.f, 10.f);
    backend_->injectTouchBegan(3, 10.f, 10.f);
    backend_->injectTouchEnded(2, 12.f, 10.f);
    backend_->injectTouchEnded(3, 12.f, 10.f);
    frames(1);
    EXPECT_EQ(log_,
              (std::vector<std::string>{"menu:began", "menu:cancelled", "menu:began", "menu:cancelled"}));
}

TEST_F(EventTest, AllAtOnceListenersGetTheUnswallowedTouches) {
    std::vector<int> ids;
    auto all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) ids.push_back(t->getId());
    };
    dispatcher().addEventListenerWithSceneGraphPriority(all, addNode(0));
    auto swallower = touchListener("swallower", false, true, addNode(1));
    // Claims touch 2 and declines 1 and 3. As the listener swallows what it claims, the
    // all-at-once listener is left with ids 1 and 3.
    swallower->onTouchBegan = [](Touch* touch, Event*) { return touch->getId() == 2; };
    for (int id : {1, 2, 3}) backend_->injectTouchBegan(id, 10.f, 10.f);
    frames(1);
    EXPECT_EQ(ids, (std::vector<int>{1, 3}));
}

TEST_F(EventTest, TouchLocationsArriveInWorldSpace) {
    std::vector<Vec2> seen;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        // The claim is needed for the moves to arrive at all.
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getStartLocation());
        seen.push_back(t->getLocation());
    };
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
    backend_->injectTouchBegan(4, 100.f, 20.f);
    backend_->injectTouchMoved(4, 110.f, 30.f);
    backend_->injectTouchMoved(4, 130.f, 50.f);
    frames(1);
    // World y is 720 minus pixel y, so 20, 30 and 50 become 700, 690 and 670. After the began
    // entry, each move adds previous, start and current location: the previous one advances from
    // 700 to 690 while the start stays at 700. Both moves arrive separately although they share a
    // frame.
    EXPECT_EQ(seen, (std::vector<Vec2>{{100.f, 700.f},
                                       {100.f, 700.f},
                                       {100.f, 700.f},
                                       {110.f, 690.f},
                                       {110.f, 690.f},
                                       {100.f, 700.f},
                                       {130.f, 670.f}}));
}

TEST_F(EventTest, KeysAndCustomEvents) {
    std::vector<std::string> keys;
    auto keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](KeyCode key, Event*) { keys.push_back("down " + std::to_string(int(key))); };
    keyboard->onKeyReleased = [&](KeyCode key, Event*) { keys.push_back("up " + std::to_string(int(key))); };
    dispatcher().addEventListenerWithSceneGraphPriority(keyboard, addNode());
    backend_->injectKeyPressed(KeyCode::Back);
    backend_->injectKeyReleased(KeyCode::Back);
    frames(1);
    EXPECT_EQ(keys, (std::vector<std::string>{"down 6", "up 6"}));

    std::vector<std::string> custom;
    // Travels as an untyped pointer, so the listener must cast it back to the type that was sent,
    // and the value must live until the dispatch is done.
    int payload = 5;
    auto listener = dispatcher().addCustomEventListener("SCROLL_STOP_NOTIFICATION", [&](EventCustom* event) {
        custom.push_back(event->getEventName() + " " +
                         std::to_string(*static_cast<int*>(event->getUserData())));
    });
    dispatcher().addCustomEventListener("event_come_to_background",
                                        [&](EventCustom* event) { custom.push_back(event->getEventName()); });
    dispatcher().addCustomEventListener("event_come_to_foreground",
                                        [&](EventCustom* event) { custom.push_back(event->getEventName()); });
    dispatcher().addCustomEventListener("event_focus_lost",
                                        [&](EventCustom* event) { custom.push_back(event->getEventName()); });
    dispatcher().dispatchCustomEvent("SCROLL_STOP_NOTIFICATION", &payload);
    // No listener has this name, so the event must leave nothing in the list.
    dispatcher().dispatchCustomEvent("OTHER", &payload);
    // App state changes are injected like other input but come out as custom events with fixed
    // names, which the three listeners above wait for.
    InputEvent background;
    background.type = InputEvent::Type::Background;
    backend_->injectEvent(background);
    InputEvent foreground;
    foreground.type = InputEvent::Type::Foreground;
    backend_->injectEvent(foreground);
    InputEvent focusLost;
    focusLost.type = InputEvent::Type::FocusLost;
    backend_->injectEvent(focusLost);
    frames(1);
    // The same event is sent again after the removal; a listener still in place would add a second
    // "SCROLL_STOP_NOTIFICATION 5".
    dispatcher().removeEventListener(listener);
    dispatcher().dispatchCustomEvent("SCROLL_STOP_NOTIFICATION", &payload);
    EXPECT_EQ(custom, (std::vector<std::string>{"SCROLL_STOP_NOTIFICATION 5", "event_come_to_background",
                                                "event_come_to_foreground", "event_focus_lost"}));
}

TEST_F(EventTest, LetterBoxingMapsPixelsToTheDesignArea) {
    // A 1280 x 720 design area shown in 640 x 480 pixels: half scale, 60-pixel bands above and below.
    auto small = createHeadlessBackend({640.f, 480.f});
    ASSERT_TRUE(small);
    director().setBackend(small.get());
    director().setDesignResolutionSize(1280.f, 720.f);
    struct Case {
        float px, py;
        Vec2 world;
    };
    // The scale is the smaller of 640/1280 and 480/720, so 0.5, and world y is (420 - py) / 0.5.
    // Pixel 420 gives 0, 60 gives 720 and 240 gives 360. Pixel 0 lies in the upper band and gives
    // 840: points outside the design area are not clamped.
    const Case cases[] = {
        {0.f, 420.f, {0.f, 0.f}},
        {640.f, 60.f, {1280.f, 720.f}},
        {320.f, 240.f, {640.f, 360.f}},
        {0.f, 0.f, {0.f, 840.f}},
    };
    for (const Case& c : cases) {
        const Vec2 w = director().convertToWorld(c.px, c.py);
        EXPECT_NEAR(w.x, c.world.x, 1e-3f);
        EXPECT_NEAR(w.y, c.world.y, 1e-3f);
    }
    // Both results have a height of 720 and keep the shape of the output: 1920 x 1080 shrinks by
    // 2/3, and a square stays square.
    EXPECT_EQ(Director::designSizeFor({1920.f, 1080.f}), (Size{1280.f, 720.f}));
    EXPECT_EQ(Director::designSizeFor({1000.f, 1000.f}), (Size{720.f, 720.f}));
    // `small` is destroyed when the test ends, so the director and the active backend must point
    // to the fixture's backend again before teardown.
    director().setBackend(backend_);
    Backend::setActive(backend_);
}

TEST_F(EventTest, WheelReachesTheTopmostMouseListenerInWorldSpaceUntilStopped) {
    std::vector<std::string> heard;
    auto bottom = Node::create();
    auto top = Node::create();
    scene_->addChild(bottom.get(), 0);
    scene_->addChild(top.get(), 1);
    bool stopAtTop = false;
    auto listen = [&](const std::string& name, Node* node) {
        auto listener = EventListenerMouse::create();
        // The flag is captured by reference and read on each wheel event, so the test can change
        // it later without registering again. The name is copied because it is gone once listen()
        // returns.
        listener->onMouseScroll = [&, name](EventMouse* e) {
            heard.push_back(name + " " + std::to_string(int(e->getLocation().x)) + "," +
                            std::to_string(int(e->getLocation().y)) + " " + std::to_string(e->getScrollY()));
            if (name == "top" && stopAtTop) e->stopPropagation();
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    };
    listen("bottom", bottom.get());
    listen("top", top.get());
    InputEvent wheel;
    wheel.type = InputEvent::Type::MouseScroll;
    wheel.x = 100.f;
    wheel.y = 20.f;
    wheel.scrollY = -1.5f;
    backend_->injectEvent(wheel);
    frames(1);
    // There is no claim for the wheel: both listeners hear it, top first, until one stops it.
    // Pixel y 20 becomes world y 700, and std::to_string writes six decimals.
    EXPECT_EQ(heard, (std::vector<std::string>{"top 100,700 -1.500000", "bottom 100,700 -1.500000"}));
    heard.clear();
    stopAtTop = true;
    backend_->injectEvent(wheel);
    // Switched off after the injection but before the frame, so the state at delivery decides. The
    // wheel event is dropped rather than kept: after input is on again, just the newly injected
    // one is heard.
    dispatcher().setEnabled(false);
    frames(1);
    EXPECT_TRUE(heard.empty()) << "input switched off drops the wheel";
    dispatcher().setEnabled(true);
    backend_->injectEvent(wheel);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"top 100,700 -1.500000"}));
}

namespace {

TEST_F(EventTest, ListenersSeeTheInstantEachInputHappened) {
    std::vector<double> keys, touches;
    auto keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](KeyCode, Event* event) { keys.push_back(event->getInstant()); };
    keyboard->onKeyReleased = [&](KeyCode, Event* event) { keys.push_back(event->getInstant()); };
    dispatcher().addEventListenerWithSceneGraphPriority(keyboard, addNode());
    auto touch = touchListener("t", true, false, addNode());
    touch->onTouchBegan = [&](Touch*, Event* event) {
        touches.push_back(event->getInstant());
        return true;
    };
    touch->onTouchEnded = [&](Touch*, Event* event) { touches.push_back(event->getInstant()); };
    frames(3);
    // Instants are in milliseconds while the backend's clock counts seconds. The time is read
    // after the frames have run and right before the injections, so inputs without an instant of
    // their own are expected to carry exactly this value.
    const double now = backend_->now() * 1000.0;
    // Given instants are kept, even ones before the frame that delivers them; others are now.
    backend_->injectKeyPressed(KeyCode::F, now - 7.25);
    backend_->injectKeyReleased(KeyCode::F);
    backend_->injectTouchBegan(1, 100.f, 100.f, now - 3.5);
    backend_->injectTouchEnded(1, 100.f, 100.f);
    frames(1);
    // The doubles are compared exactly, so an instant must pass through delivery without rounding
    // or being replaced by the frame's time.
    EXPECT_EQ(keys, (std::vector<double>{now - 7.25, now}));
    EXPECT_EQ(touches, (std::vector<double>{now - 3.5, now}));
}

}  // namespace
