// The hit-error bar drawn: its zones on the bad window's scale, ticks where the hits were that
// fade out over 3 s, and the marker at their mean.

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "play/HitErrorBar.h"
#include "support/TestImages.h"

namespace {

using play_test::PlayScreenFixture;

class HitErrorBarTest : public PlayScreenFixture {
  protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        // 420 wide for a bad window of 210 ms: one unit per ms, 0 ms at x 640.
        bar_ = my::HitErrorBar::create(50, 150, 210, {420.f, 30.f});
        ASSERT_TRUE(bar_);
        bar_->setPosition(640.f, 360.f);
        screen_->addChild(bar_.get());
    }

    engine::Image shot() {
        frames(1);
        return backend_->graphics().readPixels();
    }

    static bool white(engine::Color4B c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    static bool dark(engine::Color4B c) { return c.r < 20 && c.g < 20 && c.b < 20; }

    engine::RefPtr<my::HitErrorBar> bar_;
};

TEST_F(HitErrorBarTest, ErrorsStandOnTheBadWindowsScaleEarlyToTheLeft) {
    struct Case {
        double error;
        float x;
    };
    for (Case c : {Case{0, 210}, Case{-210, 0}, Case{210, 420}, Case{-105, 105}, Case{50, 260}, Case{-900, 0},
                   Case{900, 420}})
        EXPECT_FLOAT_EQ(bar_->xOf(c.error), c.x) << c.error;
}

TEST_F(HitErrorBarTest, ZonesShowTheGreatAndGoodWindows) {
    const engine::Image image = shot();
    const engine::Color4B great = test::pixelAt(image, 640 + 40, 360);
    const engine::Color4B good = test::pixelAt(image, 640 - 100, 360);
    const engine::Color4B bad = test::pixelAt(image, 640 + 190, 360);
    EXPECT_GT(great.r, 200);  // gold
    EXPECT_LT(great.b, 120);
    EXPECT_GT(good.b, 180);  // blue
    EXPECT_LT(good.r, 120);
    EXPECT_LT(bad.g, 80);  // dark
    EXPECT_EQ(great, test::pixelAt(image, 640 - 40, 360));
    EXPECT_EQ(good, test::pixelAt(image, 640 + 100, 360));
    EXPECT_EQ(bad, test::pixelAt(image, 640 - 190, 360));
}

TEST_F(HitErrorBarTest, TicksFadeOutOverThreeSecondsAndTheMarkerStaysAtTheirMean) {
    bar_->addHit(-105);
    bar_->addHit(63);
    // Ticks reach below the bar, where nothing else is drawn.
    engine::Image image = shot();
    EXPECT_TRUE(white(test::pixelAt(image, 640 - 105, 341)));
    EXPECT_TRUE(white(test::pixelAt(image, 640 + 63, 341)));
    EXPECT_TRUE(dark(test::pixelAt(image, 640, 341)));
    // The mean, −21 ms, is marked above the bar.
    const engine::Color4B marker = test::pixelAt(image, 640 - 21, 390);
    EXPECT_GT(marker.r, 200);
    EXPECT_LT(marker.g, 150);
    EXPECT_TRUE(dark(test::pixelAt(image, 640 + 63, 390)));

    frames(89);  // 1.5 s in all: half faded
    const engine::Color4B half = test::pixelAt(shot(), 640 - 105, 341);
    EXPECT_GT(half.r, 100);
    EXPECT_LT(half.r, 160);

    frames(90);  // past 3 s
    image = shot();
    EXPECT_TRUE(dark(test::pixelAt(image, 640 - 105, 341)));
    EXPECT_TRUE(dark(test::pixelAt(image, 640 + 63, 341)));
    EXPECT_GT(test::pixelAt(image, 640 - 21, 390).r, 200);
}

}  // namespace
