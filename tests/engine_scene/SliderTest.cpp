// The slider: value range, layout of progress and thumb, dragging and swallowing.

#include "engine/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "SceneTestSupport.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"

using namespace engine;

namespace {

// Builds an opaque white image with four bytes for each pixel. The cast comes first so that the
// whole product is computed as size_t and not as int.
Image solid(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t(width) * height * 4, 255);
    return image;
}

class SliderTest : public scene_test::DirectorFixture {
  protected:
    // The base set-up has to come first, since starting a scene needs the director. From here on a
    // maximum of 100 over a 400 wide track makes one unit of value 4 units of length.
    void SetUp() override {
        DirectorFixture::SetUp();
        scene_ = start(Scene::create());
        // A 400 x 20 track with a 40 x 40 thumb, its left end at x 100 and its middle at y 300.
        slider_ = Slider::createWithSprites(Sprite::createWithTexture(Texture2D::create(solid(400, 20))),
                                            Sprite::createWithTexture(Texture2D::create(solid(400, 20))),
                                            Sprite::createWithTexture(Texture2D::create(solid(40, 40))));
        ASSERT_TRUE(slider_);
        slider_->setAnchorPoint({0.f, 0.5f});
        slider_->setPosition(100.f, 300.f);
        slider_->setMaximumValue(100.f);
        slider_->setValueChangedCallback([this](Slider* s) { changes_.push_back(s->getValue()); });
        scene_->addChild(slider_);
    }

    // Output pixels have y down; the world is 720 high.
    void touch(InputEvent::Type type, float x, float y) {
        // All events share one id, so a move or an end belongs to the touch that began before it.
        // The frame run at the end is what delivers the event to the slider.
        InputEvent event;
        event.type = type;
        event.id = 1;
        event.x = x;
        event.y = 720.f - y;
        backend_->injectEvent(event);
        frames(1);
    }

    Scene* scene_ = nullptr;
    RefPtr<Slider> slider_;
    std::vector<float> changes_;
};

}  // namespace

TEST_F(SliderTest, ValueStaysInRangeAndPlacesProgressAndThumb) {
    // The content size covers the parts together: the track's width of 400 and the thumb's height
    // of 40.
    EXPECT_EQ(slider_->getContentSize(), (Size{400.f, 40.f}));
    struct Case {
        float set;
        float value;
        float progressWidth;
        float thumbX;
    };
    // Position and progress are the value's share of the range times the width, so 25 of 100 gives
    // 0.25 * 400 = 100. Values out of range are clamped to 100 or 0 first.
    const Case cases[] = {{25.f, 25.f, 100.f, 100.f},
                          {100.f, 100.f, 400.f, 400.f},
                          {150.f, 100.f, 400.f, 400.f},
                          {-3.f, 0.f, 0.f, 0.f}};
    for (const Case& c : cases) {
        slider_->setValue(c.set);
        EXPECT_EQ(slider_->getValue(), c.value) << c.set;
        EXPECT_FLOAT_EQ(slider_->getProgressSprite()->getTextureRect().size.width, c.progressWidth);
        EXPECT_FLOAT_EQ(slider_->getThumbSprite()->getPositionX(), c.thumbX);
    }
    // 150 changed nothing (already at 100), so it was not reported.
    EXPECT_EQ(changes_, (std::vector<float>{25.f, 100.f, 0.f}));

    slider_->setValue(80.f);
    // Lowering the maximum pulls the value of 80 down to 50 and lays the thumb out again: 50 of 50
    // is the full 400.
    slider_->setMaximumValue(50.f);
    EXPECT_EQ(slider_->getValue(), 50.f);
    EXPECT_FLOAT_EQ(slider_->getThumbSprite()->getPositionX(), 400.f);
}

TEST_F(SliderTest, DraggingFollowsTheFingerAndSwallowsTheTouch) {
    int below = 0;
    auto listener = EventListenerTouchOneByOne::create();
    // Counts the touches that reach a listener behind the slider. The count stays at 0 for as long
    // as the slider claims them.
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    director().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);

    // (400 - 100) / 400 = 0.75, and y 305 lies within the 20 units on either side of the middle.
    touch(InputEvent::Type::TouchBegan, 400.f, 305.f);  // three quarters along the track
    EXPECT_TRUE(slider_->isTracking());
    EXPECT_FLOAT_EQ(slider_->getValue(), 75.f);
    EXPECT_EQ(below, 0);

    touch(InputEvent::Type::TouchMoved, 150.f, 500.f);  // far above: still dragging
    // Only x counts once a drag has begun: (150 - 100) / 400 gives 12.5.
    EXPECT_FLOAT_EQ(slider_->getValue(), 12.5f);
    // The track ends at x 500, so the value is held at the maximum. Ending the touch at the same
    // place reports no further change.
    touch(InputEvent::Type::TouchMoved, 900.f, 300.f);
    EXPECT_FLOAT_EQ(slider_->getValue(), 100.f);
    touch(InputEvent::Type::TouchEnded, 900.f, 300.f);
    EXPECT_FALSE(slider_->isTracking());
    EXPECT_EQ(changes_, (std::vector<float>{75.f, 12.5f, 100.f}));

    // Beside the track or while disabled the touch passes on.
    touch(InputEvent::Type::TouchBegan, 400.f, 340.f);
    touch(InputEvent::Type::TouchEnded, 400.f, 340.f);
    slider_->setEnabled(false);
    // This point is on the track and would set 25 if the slider were enabled, so the unchanged 100
    // below shows that the touch was ignored.
    touch(InputEvent::Type::TouchBegan, 200.f, 300.f);
    touch(InputEvent::Type::TouchEnded, 200.f, 300.f);
    EXPECT_EQ(below, 2);
    EXPECT_FLOAT_EQ(slider_->getValue(), 100.f);
}
