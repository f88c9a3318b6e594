// The practice strip: measures laid out on the bar by their time, go-go measures, the loop and
// the play's position drawn where they are, the status line's texts, and a click picking a
// measure.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "PlayScreenFixture.h"
#include "play/PracticeStrip.h"
#include "support/TestImages.h"

namespace {

using Strip = my::PracticeStrip;

Strip::State state(int current, std::optional<int> loopStart = {}, std::optional<int> loopEnd = {},
                   double speed = 1.0, bool autoPlay = false, double clockMs = 0.0) {
    Strip::State s;
    s.current = current;
    s.loopStart = loopStart;
    s.loopEnd = loopEnd;
    s.speed = speed;
    s.autoPlay = autoPlay;
    s.clockMs = clockMs;
    return s;
}

// Four measures of 1 s, 1 s, 2 s and 4 s (the third in go-go time), starting at 1 s.
const std::vector<Strip::Measure> kMeasures = {
    {1000.0, 2000.0, false}, {2000.0, 3000.0, false}, {3000.0, 5000.0, true}, {5000.0, 9000.0, false}};

class PracticeStripTest : public play_test::PlayScreenFixture {
  protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        // 832 wide: the bar runs from x 16 to 816, 100 units a second.
        strip_ = Strip::create(
            832.f, kMeasures, [this](int measure) { picked_.push_back(measure); },
            [this](PracticeAction action) { acted_.push_back(action); });
        ASSERT_TRUE(strip_);
        strip_->setPosition(0.f, 720.f - Strip::kHeight);
        screen_->addChild(strip_.get());
        frames(1);
    }

    engine::Image shot() {
        frames(1);
        return backend_->graphics().readPixels();
    }
    // A pixel of the bar's middle row (64 above the strip's bottom) at strip x.
    static engine::Color4B barPixel(const engine::Image& image, float x) {
        return test::pixelAt(image, int(x), int(720.f - Strip::kHeight + 64.f));
    }

    engine::RefPtr<Strip> strip_;
    std::vector<int> picked_;
    std::vector<PracticeAction> acted_;
};

TEST_F(PracticeStripTest, TimesAndMeasuresStandWhereTheCourseHasThem) {
    const struct {
        double ms;
        float x;
        int measure;
    } cases[] = {
        {1000.0, 16.f, 0},  {1500.0, 66.f, 0},  {2000.0, 116.f, 1}, {4999.0, 415.9f, 2},
        {5000.0, 416.f, 3}, {9000.0, 816.f, 3}, {0.0, 16.f, 0},     {20000.0, 816.f, 3},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(strip_->xOf(c.ms), c.x, 0.01f) << c.ms;
        EXPECT_EQ(strip_->measureAt(c.x), c.measure) << c.ms;
    }
    EXPECT_EQ(strip_->measureAt(-50.f), 0);
    EXPECT_EQ(strip_->measureAt(900.f), 3);
}

TEST_F(PracticeStripTest, GogoMeasuresTheLoopAndThePositionAreDrawnWhereTheyAre) {
    const engine::Image plain = shot();
    const engine::Color4B gogo = barPixel(plain, 300.f);
    const engine::Color4B normal = barPixel(plain, 600.f);
    EXPECT_GT(gogo.r, 200);
    EXPECT_LT(gogo.b, 80);
    EXPECT_LT(normal.r, 120);

    strip_->show(state(1, 1, 2, 1.0, false, 6500.0));
    const engine::Image marked = shot();
    EXPECT_GT(barPixel(marked, 566.f).r, 200);  // the position's red line at 6.5 s
    EXPECT_LT(barPixel(marked, 566.f).g, 100);
    // The loop (measures 2 and 3) is tinted blue; the current measure is lit, first the first one
    // and now the second; the others stay plain.
    EXPECT_GT(barPixel(marked, 350.f).b, gogo.b + 40);
    EXPECT_GT(barPixel(plain, 60.f).g, normal.g + 40);
    EXPECT_GT(barPixel(marked, 150.f).g, barPixel(marked, 350.f).g);
    EXPECT_EQ(barPixel(marked, 60.f), normal);
    EXPECT_EQ(barPixel(marked, 700.f), normal);
}

TEST_F(PracticeStripTest, TheStatusLineSaysWhatIsSet) {
    const struct {
        Strip::State state;
        const char* text;
    } cases[] = {
        {state(0), "Measure 1 / 4    No loop    Speed 1.00\u00d7    Auto play off"},
        {state(2, 1, {}, 0.75, true),
         "Measure 3 / 4    Loop from 2 (B marks its end)    Speed 0.75\u00d7    Auto play on"},
        {state(3, 0, 2, 1.5), "Measure 4 / 4    Loop 1 \u2013 3    Speed 1.50\u00d7    Auto play off"},
        {state(9, {}, {}, 0.5), "Measure 4 / 4    No loop    Speed 0.50\u00d7    Auto play off"},
    };
    for (const auto& c : cases) {
        strip_->show(c.state);
        EXPECT_EQ(strip_->statusText(), c.text);
    }
}

TEST_F(PracticeStripTest, TheTitleKeepsBetweenTheStatusLineAndTheButtons) {
    auto wide = Strip::create(
        1280.f, kMeasures, [](int) {}, [](PracticeAction) {});
    ASSERT_TRUE(wide);
    const float buttonsLeft = wide->button(0)->getBoundingBox().getMinX();
    for (const std::string& title : {std::string("Short"), std::string(120, 'W')}) {
        SCOPED_TRACE(title.size());
        wide->setTitle(title);
        for (const Strip::State& s : {state(0), state(2, 1, {}, 0.75, true)}) {
            wide->show(s);
            const engine::Label* label = wide->titleLabel();
            ASSERT_TRUE(label);
            EXPECT_TRUE(label->isVisible());
            EXPECT_EQ(label->getString(), title);
            const engine::Rect box = label->getBoundingBox();
            EXPECT_LE(box.getMaxX(), buttonsLeft);
            EXPECT_GE(box.getMinX(), wide->statusLabel()->getBoundingBox().getMaxX());
            EXPECT_EQ(label->getScaleX() < 1.f, title.size() > 5);
        }
    }
    // Where the status line leaves no room, there is no title.
    strip_->setTitle("Short");
    strip_->show(state(2, 1, {}, 0.75, true));
    EXPECT_FALSE(strip_->titleLabel()->isVisible());
}

TEST_F(PracticeStripTest, AClickOnTheBarPicksTheMeasureUnderIt) {
    const float barY = Strip::kHeight - 64.f;  // pixels, y down
    for (float x : {450.f, 20.f, 250.f}) {
        backend_->injectTouchBegan(1, x, barY);
        backend_->injectTouchEnded(1, x, barY);
        frames(1);
    }
    // Beside the bar (the text lines) nothing is picked.
    backend_->injectTouchBegan(1, 200.f, 75.f);
    backend_->injectTouchEnded(1, 200.f, 75.f);
    frames(1);
    EXPECT_EQ(picked_, (std::vector<int>{3, 0, 2}));
}

TEST_F(PracticeStripTest, EachButtonDoesWhatItsKeyDoes) {
    std::vector<PracticeAction> expected;
    for (size_t i = std::size(Strip::kButtons); i-- > 0;) {
        const engine::MenuItem* button = strip_->button(i);
        ASSERT_TRUE(button) << i;
        const engine::Size size = button->getContentSize();
        const engine::Vec2 at = button->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        EXPECT_GT(at.x, 16.f + 800.f - 330.f) << "at the right end";
        backend_->injectTouchBegan(1, at.x, 720.f - at.y);
        backend_->injectTouchEnded(1, at.x, 720.f - at.y);
        frames(1);
        expected.push_back(Strip::kButtons[i]);
    }
    EXPECT_EQ(acted_, expected);
    EXPECT_TRUE(picked_.empty());
    EXPECT_FALSE(Strip::create(300.f, kMeasures, {}, {})) << "too narrow for its buttons";
}

TEST_F(PracticeStripTest, ACourseWithoutMeasuresStillShows) {
    auto empty = Strip::create(400.f, {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->measureAt(100.f), std::nullopt);
    EXPECT_EQ(empty->statusText(), "Measure 0 / 0    No loop    Speed 1.00\u00d7    Auto play off");
}

}  // namespace
