// The scroll layer's physics under injected touches and wheel turns: the rubber band, the glide
// and its limits, the whole-number rest, one finger only, the stop notification, the indicator's
// fading and the clipping with its extension.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "select/widgets/ScrollLayer.h"
#include "support/DirectorFixture.h"

namespace {

using my::ScrollLayer;

constexpr float kView = 562.f;
constexpr float kS = 720.f / 640.f;  // the screen factor on a 720-unit-high screen

class ScrollLayerTest : public test::DirectorFixture {
  protected:
    // A vertical list of `height` units in a 640 x 562 view at (320, 79), showing its start.
    ScrollLayer* makeList(float height) {
        scene_ = start(engine::Scene::create());
        // Rows hang below the container's origin, so the red block sits at negative y.
        auto container = engine::Node::create();
        container->setContentSize({640.f, height});
        auto rows = engine::LayerColor::create({200, 40, 40, 255}, 640.f, height);
        rows->setPosition(0.f, -height);
        container->addChild(rows.get());
        auto list = ScrollLayer::create({640.f, kView}, container.get());
        list->setDirection(ScrollLayer::Direction::VERTICAL);
        list->setPosition(320.f, 79.f);
        list->setContentOffset({0.f, kView - height});
        scene_->addChild(list.get());
        frames(1);
        return list.get();
    }
    // Touch positions in world units (y up); the output is the 1280 x 720 design area.
    void down(float x, float y, int id = 0) { backend_->injectTouchBegan(id, x, 720.f - y); }
    void move(float x, float y, int id = 0) { backend_->injectTouchMoved(id, x, 720.f - y); }
    void up(float x, float y, int id = 0) { backend_->injectTouchEnded(id, x, 720.f - y); }
    // A finger going from y0 to y1 in `steps` frames and lifted with the last move.
    void flick(float y0, float y1, int steps) {
        down(600.f, y0);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            move(600.f, y0 + (y1 - y0) * float(i) / float(steps));
            if (i == steps) up(600.f, y1);
            frames(1);
        }
    }
    static float offsetY(ScrollLayer* list) { return list->getContentOffset().y; }

    engine::Scene* scene_ = nullptr;
};

TEST_F(ScrollLayerTest, DragPastTheStartStretchesByHalfAndSpringsBackInSixths) {
    ScrollLayer* list = makeList(1400.f);
    const float top = kView - 1400.f;
    down(600.f, 400.f);
    frames(1);
    move(600.f, 300.f);  // the content follows the finger down, past the list's start
    frames(1);
    EXPECT_FLOAT_EQ(offsetY(list), top - 50.f);
    frames(12);  // a pause of 0.2 s: the release gives no glide
    up(600.f, 300.f);
    frames(1);
    EXPECT_EQ(list->velocity.y, 0.f);
    std::vector<float> seen{offsetY(list)};
    while (list->isSettling() && seen.size() < 200) {
        frames(1);
        seen.push_back(offsetY(list));
    }
    EXPECT_NEAR(seen[0], top - 50.f * 5.f / 6.f, 1e-3);
    for (size_t i = 1; i + 2 < seen.size(); ++i) {
        EXPECT_NEAR(top - seen[i], (top - seen[i - 1]) * 5.f / 6.f, 2e-3) << "frame " << i;
    }
    EXPECT_EQ(seen.back(), top);
    EXPECT_FALSE(list->isSettling());
}

TEST_F(ScrollLayerTest, AListShorterThanTheViewReturnsToItsTop) {
    for (float drag : {-150.f, 150.f}) {
        ScrollLayer* list = makeList(210.f);
        flick(300.f, 300.f + drag, 10);
        frames(120);
        EXPECT_EQ(offsetY(list), kView - 210.f) << drag;
        EXPECT_FALSE(list->isSettling());
        director().reset();
        director().setBackend(backend_);
    }
}

TEST_F(ScrollLayerTest, AFlickGlidesWithinItsLimitsAndRestsOnAWholeNumber) {
    struct Case {
        int frames;      // of moving 300 units up
        float velocity;  // after the release frame's settle (one factor 0.96)
    };
    // 100 ms: k = 200, 150 s capped to 100 s. 1 s: k = 20000, 300 / 20000 x 100 s.
    for (Case c : {Case{6, 100.f * kS * 0.96f}, Case{60, 300.f / 20000.f * 100.f * kS * 0.96f}}) {
        SCOPED_TRACE(c.frames);
        ScrollLayer* list = makeList(70.f * 500.f);
        flick(200.f, 500.f, c.frames);
        EXPECT_NEAR(list->velocity.y, c.velocity, 0.01f);
        float last = offsetY(list);
        float largest = 0.f;
        for (int i = 0; i < 600 && list->isSettling(); ++i) {
            frames(1);
            largest = std::max(largest, std::fabs(offsetY(list) - last));
            last = offsetY(list);
        }
        EXPECT_FALSE(list->isSettling());
        EXPECT_LE(largest, 60.f * kS + 1e-3f);
        EXPECT_EQ(last, std::round(last));
        EXPECT_GT(last, kView - 70.f * 500.f + 300.f) << "the glide carried the list on";
        director().reset();
        director().setBackend(backend_);
    }
}

TEST_F(ScrollLayerTest, ASecondFingerIsNotClaimedAndMovesNothing) {
    ScrollLayer* list = makeList(1400.f);
    down(600.f, 400.f, 0);
    frames(1);
    down(700.f, 300.f, 1);
    move(700.f, 100.f, 1);
    frames(1);
    EXPECT_EQ(list->touches.size(), 1u);
    EXPECT_EQ(offsetY(list), kView - 1400.f);
    move(600.f, 450.f, 0);
    frames(1);
    EXPECT_EQ(offsetY(list), kView - 1400.f + 50.f);
}

TEST_F(ScrollLayerTest, TheStopNotificationDropsTheFingerOfItsContainerOnly) {
    ScrollLayer* list = makeList(1400.f);
    down(600.f, 400.f);
    frames(1);
    move(600.f, 450.f);
    frames(1);
    auto& dispatcher = director().getEventDispatcher();
    dispatcher.dispatchCustomEvent(ScrollLayer::kStopNotification, scene_);
    EXPECT_EQ(list->fingerDown, 1);
    dispatcher.dispatchCustomEvent(ScrollLayer::kStopNotification, list->getContainer());
    EXPECT_EQ(list->fingerDown, 0);
    EXPECT_FALSE(list->getIndicator()->active);
    const float held = offsetY(list);
    move(600.f, 550.f);
    up(600.f, 550.f);
    frames(30);
    EXPECT_EQ(offsetY(list), held) << "the dropped finger moves nothing and starts no glide";
}

TEST_F(ScrollLayerTest, TheWheelGlidesThroughTheSamePhysicsOverTheViewOnly) {
    ScrollLayer* list = makeList(70.f * 100.f);
    const float top = kView - 7000.f;
    engine::InputEvent wheel;
    wheel.type = engine::InputEvent::Type::MouseScroll;
    wheel.x = 100.f;  // left of the view: nothing moves
    wheel.y = 360.f;
    wheel.scrollY = -1.f;
    backend_->injectEvent(wheel);
    frames(60);
    EXPECT_EQ(offsetY(list), top);
    wheel.x = 600.f;  // towards the user: later rows come up
    backend_->injectEvent(wheel);
    frames(1);
    EXPECT_GT(list->velocity.y, 0.f);
    frames(240);
    const float moved = offsetY(list) - top;
    EXPECT_GT(moved, 70.f);
    EXPECT_LT(moved, 4.f * 70.f);
    EXPECT_EQ(offsetY(list), std::round(offsetY(list)));
    // Turning it away from the user beyond the start overshoots, then the rubber band brings it back.
    wheel.scrollY = 30.f;
    backend_->injectEvent(wheel);
    frames(20);
    EXPECT_LT(offsetY(list), top);
    frames(300);
    EXPECT_EQ(offsetY(list), top);
    EXPECT_FALSE(list->isSettling());
}

TEST_F(ScrollLayerTest, AWheelStepThatIsNoNumberMovesNothing) {
    for (float step : {std::nanf(""), INFINITY, -INFINITY}) {
        ScrollLayer* list = makeList(70.f * 100.f);
        const float top = kView - 7000.f;
        engine::InputEvent wheel;
        wheel.type = engine::InputEvent::Type::MouseScroll;
        wheel.x = 600.f;
        wheel.y = 360.f;
        wheel.scrollY = step;
        backend_->injectEvent(wheel);
        frames(60);
        EXPECT_EQ(offsetY(list), top) << step;
        EXPECT_TRUE(std::isfinite(list->velocity.y)) << step;
    }
}

TEST_F(ScrollLayerTest, TheIndicatorShowsWhileMovingAndFadesAtRest) {
    ScrollLayer* list = makeList(1400.f);
    list->setVisibleIndicator(true);
    my::IndicatorNode* bar = list->getIndicator();
    flick(200.f, 400.f, 10);
    EXPECT_GT(bar->verticalAlpha, 0.5f);
    EXPECT_LE(bar->verticalAlpha, 0.6f);
    while (list->isSettling()) frames(1);
    const float atRest = bar->verticalAlpha;
    frames(1);
    EXPECT_NEAR(bar->verticalAlpha, std::max(0.f, atRest - 0.06f), 1e-5);
    frames(10);
    EXPECT_EQ(bar->verticalAlpha, 0.f);
}

TEST_F(ScrollLayerTest, ClippingKeepsContentInsideTheViewAndItsExtension) {
    struct Case {
        bool clip;
        float extension;
        bool seenAbove15;  // 15 units above the view's top edge
        bool seenAbove45;
    };
    for (Case c :
         {Case{true, 0.f, false, false}, Case{true, 30.f, true, false}, Case{false, 0.f, true, true}}) {
        ScrollLayer* list = makeList(1400.f);
        list->clippingToBounds = c.clip;
        list->clipExtension = {0.f, c.extension};
        list->setContentOffset({0.f, kView - 1400.f + 200.f});  // 200 units of list above the view
        frames(1);
        const engine::Image shot = backend_->graphics().readPixels();
        auto red = [&](float worldY) {
            const int row = int(720.f - worldY);
            return shot.pixels[(size_t(row) * size_t(shot.width) + 600u) * 4u] > 150;
        };
        EXPECT_TRUE(red(79.f + 300.f));
        EXPECT_EQ(red(79.f + kView + 15.f), c.seenAbove15) << c.clip << " " << c.extension;
        EXPECT_EQ(red(79.f + kView + 45.f), c.seenAbove45) << c.clip << " " << c.extension;
        director().reset();
        director().setBackend(backend_);
    }
}

}  // namespace
