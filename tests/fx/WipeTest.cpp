// Wipe layers and the screen change that drives them: the progress arithmetic, the sides, and
// changes that cannot wipe and switch at once.

#include "FxFixture.h"
#include "engine/Layer.h"
#include "fx/FadeUserData.h"
#include "fx/SideFadeTextureLayer.h"
#include "fx/TransitionTexture.h"
#include "fx/UpdownFadeTextureLayer.h"

namespace fx_test {
namespace {

using engine::Rect;
using engine::RefPtr;

// The test pictures are 1000 pixels long in the direction of the wipe, so picture columns or rows
// turn into window units by a plain factor: 1.28 across and 0.72 up.
class WipeTest : public FxFixture {
  protected:
    void SetUp() override {
        FxFixture::SetUp();
        wide_ = writePng("wide.png", solidImage(1000, 20, {255, 255, 255, 255}));
        tall_ = writePng("tall.png", solidImage(20, 1000, {255, 255, 255, 255}));
    }
    // Hands over progress as the fade actions do, by a pointer to a float. It points at this
    // call's own parameter, so the layer has to read the value at once and must not keep the
    // pointer.
    static void push(FadeTextureLayer& layer, float progress) { layer.setUserData(&progress); }
    std::string wide_, tall_;
};

TEST_F(WipeTest, AtTheStartOnlyTheSoftEdgeShows) {
    const float s = 1280.f / 1000.f;
    // Progress 0.02 is stretched by 1.05 to 0.021 and applied to the picture plus its soft edge,
    // 1000 + 50 columns.
    const float d = 0.021f * 1050.f;  // 22.05 picture columns
    struct Case {
        // 1 wipes in from the right, 0 from the left.
        int side;
        float edgeFrom, edgeX;
    };
    // The edge starts outside the window and slides in by d columns: 50 − 22.05 = 27.95 columns,
    // or 35.776 units, are still beyond the border. So its x is 1315.776 on the right and −35.776
    // on the left.
    const Case cases[] = {{1, 950.f, 1280.f + (50.f - d) * s}, {0, 0.f, -(50.f - d) * s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        RefPtr<SideFadeTextureLayer> layer = SideFadeTextureLayer::create(wide_, 50.f, c.side);
        ASSERT_TRUE(layer);
        EXPECT_FLOAT_EQ(layer->fillScale.width, s);
        EXPECT_FLOAT_EQ(layer->fillScale.height, 36.f);
        push(*layer, 0.02f);
        // The body appears once d exceeds the 50 columns of the edge; at 22.05 there is nothing
        // behind the edge yet.
        EXPECT_FALSE(layer->body->isVisible());
        ASSERT_TRUE(layer->edge->isVisible());
        EXPECT_EQ(layer->edge->getTextureRect(), Rect(c.edgeFrom, 0.f, 50.f, 20.f));
        EXPECT_NEAR(layer->edge->getPositionX(), c.edgeX, 1e-3f);
        // What lies inside the window is the front d columns of the edge.
        const Rect box = layer->edge->getBoundingBox();
        // Clips the edge's box to the window; for both sides 28.224 units remain, which is 22.05
        // columns at 1.28.
        const float inside = std::min(box.getMaxX(), 1280.f) - std::max(box.getMinX(), 0.f);
        EXPECT_NEAR(inside / s, d, 1e-3f);
    }
}

TEST_F(WipeTest, TheBodyGrowsBehindTheEdgeAndCoversBeforeTheEnd) {
    RefPtr<SideFadeTextureLayer> layer = SideFadeTextureLayer::create(wide_, 50.f, 1);
    const float s = 1.28f;
    // d is 0.5 × 1.05 × 1050, and c is what remains for the body after the 50 columns of the edge.
    // The body keeps its right side at 1280 while the edge rides in front of it, at 1280 − 641.6 =
    // 638.4.
    push(*layer, 0.5f);  // d = 551.25, c = 501.25
    ASSERT_TRUE(layer->body->isVisible());
    EXPECT_NEAR(layer->body->getTextureRect().origin.x, 1000.f - 501.25f, 1e-3f);
    EXPECT_NEAR(layer->body->getTextureRect().size.width, 501.25f, 1e-3f);
    EXPECT_FLOAT_EQ(layer->body->getPositionX(), 1280.f);
    EXPECT_NEAR(layer->edge->getTextureRect().origin.x, 1000.f - 501.25f - 50.f, 1e-3f);
    EXPECT_NEAR(layer->edge->getPositionX(), 1280.f - 501.25f * s, 1e-2f);

    // 1.0 s change: the first half lasts 0.5 s and covers once progress × 1.05 reaches 1.
    push(*layer, 0.47f / 0.5f);
    EXPECT_LT(layer->body->getTextureRect().size.width, 1000.f);
    // 0.954 × 1.05 is just above 1, so c would be 1001.785; the body is held at the picture's 1000
    // columns and never reads beyond it.
    push(*layer, 0.477f / 0.5f);
    EXPECT_EQ(layer->body->getTextureRect(), Rect(0.f, 0.f, 1000.f, 20.f));
    EXPECT_LE(layer->edge->getBoundingBox().getMaxX(), 0.f) << "edge pushed off screen";

    // Going back to 0 hides both parts again: what shows depends on the last progress alone, which
    // lets the same layer wipe out as well as in.
    push(*layer, 0.f);
    EXPECT_FALSE(layer->body->isVisible());
    EXPECT_FALSE(layer->edge->isVisible());
}

TEST_F(WipeTest, EdgeCornersAreClearAtTheFront) {
    using C = engine::Sprite::Corner;
    struct Case {
        bool vertical;
        int side;
        C clear1, clear2, opaque1, opaque2;
        engine::Vec2 anchor, position;
    };
    const Case cases[] = {
        {false, 1, C::TopLeft, C::BottomLeft, C::TopRight, C::BottomRight, {1.f, 0.5f}, {1280.f, 360.f}},
        {false, 0, C::TopRight, C::BottomRight, C::TopLeft, C::BottomLeft, {0.f, 0.5f}, {0.f, 360.f}},
        {true, 1, C::BottomLeft, C::BottomRight, C::TopLeft, C::TopRight, {0.5f, 1.f}, {640.f, 720.f}},
        {true, 0, C::TopLeft, C::TopRight, C::BottomLeft, C::BottomRight, {0.5f, 0.f}, {640.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertical << " side " << c.side);
        RefPtr<FadeTextureLayer> layer;
        // Created with the opposite side on purpose, so that the corners, anchor and position
        // checked below come from changeType and not from create.
        if (c.vertical)
            layer = UpdownFadeTextureLayer::create(tall_, 50.f, 1 - c.side);
        else
            layer = SideFadeTextureLayer::create(wide_, 50.f, 1 - c.side);
        layer->changeType(c.side);
        EXPECT_EQ(layer->edge->getCornerColor(c.clear1), (engine::Color4B{0, 0, 0, 0}));
        EXPECT_EQ(layer->edge->getCornerColor(c.clear2), (engine::Color4B{0, 0, 0, 0}));
        EXPECT_EQ(layer->edge->getCornerColor(c.opaque1), (engine::Color4B{255, 255, 255, 255}));
        EXPECT_EQ(layer->edge->getCornerColor(c.opaque2), (engine::Color4B{255, 255, 255, 255}));
        // The body is anchored to the side it comes from, so changing its width or height makes it
        // grow away from that side.
        EXPECT_EQ(layer->body->getAnchorPoint(), c.anchor);
        EXPECT_EQ(layer->body->getPosition(), c.position);
    }
}

TEST_F(WipeTest, UpDownWipeUsesRowsFromItsEdge) {
    const float s = 0.72f;
    RefPtr<UpdownFadeTextureLayer> bottom = UpdownFadeTextureLayer::create(tall_, 50.f, 0);
    // Picture rows count from the top while the window counts from the bottom, so the lowest
    // 501.25 rows begin at row 498.75, and the edge takes the 50 rows above them.
    push(*bottom, 0.5f);  // c = 501.25 rows from the bottom of the picture
    EXPECT_NEAR(bottom->body->getTextureRect().origin.y, 1000.f - 501.25f, 1e-3f);
    EXPECT_NEAR(bottom->edge->getTextureRect().origin.y, 1000.f - 551.25f, 1e-3f);
    EXPECT_NEAR(bottom->edge->getPositionY(), 501.25f * s, 1e-2f);

    RefPtr<UpdownFadeTextureLayer> top = UpdownFadeTextureLayer::create(tall_, 50.f, 1);
    push(*top, 0.02f);
    EXPECT_FALSE(top->body->isVisible());
    EXPECT_EQ(top->edge->getTextureRect(), Rect(0.f, 0.f, 20.f, 50.f));
    // The edge's top lies above the window by the 27.95 rows not yet in: 27.95 × 0.72 = 20.124, so
    // y is 740.124.
    EXPECT_NEAR(top->edge->getPositionY(), 720.f + (50.f - 22.05f) * s, 1e-2f);
}

TEST_F(WipeTest, ProgressActionsHandTheirTargetTheProgress) {
    struct Probe : engine::Node {
        static RefPtr<Probe> create() { return new Probe(); }
        // Copies the number while the action's call is still running, since the pointer need not
        // stay valid afterwards.
        void setUserData(void* data) override { seen.push_back(*static_cast<float*>(data)); }
        std::vector<float> seen;
    };
    RefPtr<Probe> probe = Probe::create();
    RefPtr<engine::ActionInterval> in = FadeInUserData::create(0.5f);
    RefPtr<engine::ActionInterval> out = FadeOutUserData::create(0.5f);
    // Over 0.5 s the steps add up to 0, 0.125 and 0.5 s, so the fade in hands over 0, 0.25 and 1
    // and the fade out the same values taken from 1.
    for (engine::ActionInterval* action : {in.get(), out.get()}) {
        action->startWithTarget(probe);
        action->step(0.f);
        action->step(0.125f);
        action->step(0.375f);
    }
    EXPECT_EQ(probe->seen, (std::vector<float>{0.f, 0.25f, 1.f, 1.f, 0.75f, 0.f}));
    EXPECT_TRUE(dynamic_cast<FadeOutUserData*>(out->reverse().get()));
    // A clone has to keep its own type; as a plain interval action it would hand no progress to
    // its target.
    EXPECT_TRUE(dynamic_cast<FadeInUserData*>(in->clone().get()));
    EXPECT_FLOAT_EQ(static_cast<engine::FiniteTimeAction*>(in->clone().get())->getDuration(), 0.5f);
}

class TransitionTextureTest : public WipeTest {
  protected:
    void SetUp() override {
        WipeTest::SetUp();
        outgoing_ = engine::Scene::create();
        incoming_ = engine::Scene::create();
        // A change needs a running scene to leave, so the outgoing one is started and given a
        // frame first.
        director().runWithScene(outgoing_);
        frames(1);
    }
    RefPtr<engine::Scene> outgoing_, incoming_;
};

TEST_F(TransitionTextureTest, WithoutAWipeTheChangeIsImmediate) {
    struct Case {
        const char* name;
        std::string picture;
        WipeKind type;
    };
    // Three ways to have no wipe: no picture named, a kind outside those the other tests use, and
    // a picture that cannot be loaded.
    const Case cases[] = {{"no picture", "", WipeKind::FromLeft},
                          {"unknown type", wide_, static_cast<WipeKind>(3)},
                          {"picture missing", path("none.png"), WipeKind::FromRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<engine::Scene> from = director().getRunningScene();
        RefPtr<engine::Scene> to = engine::Scene::create();
        RefPtr<TransitionTexture> change = TransitionTexture::create(1.f, to, c.picture, c.type);
        // create() still returns a change when it cannot wipe, so callers can pass the result on
        // without a fallback of their own.
        ASSERT_TRUE(change);
        director().replaceScene(change);
        // Three frames are far less than the 1 s asked for, so arriving by then proves that the
        // wipe was skipped.
        frames(3);
        EXPECT_EQ(director().getRunningScene(), to.get());
        EXPECT_TRUE(to->isVisible());
    }
}

TEST_F(TransitionTextureTest, TypeOneSweepsInFromTheRightAndLeavesToTheLeft) {
    RefPtr<TransitionTexture> change = TransitionTexture::create(1.f, incoming_, wide_, WipeKind::FromRight);
    director().replaceScene(change);
    frames(2);  // the change starts; its first frame time is that of the start
    auto* layer =
        dynamic_cast<SideFadeTextureLayer*>(change->getChildByTag(TransitionTexture::kWipeLayerTag));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getLocalZOrder(), 2);
    EXPECT_EQ(layer->side, 1);
    EXPECT_FALSE(incoming_->isVisible());
    EXPECT_TRUE(outgoing_->isVisible());

    // 29 frames of 1/60 s are 0.483 s of the 0.5 s half, or progress 0.967; times 1.05 that
    // exceeds 1, so the picture already covers the window just before the scenes change places.
    frames(29);  // ≈ 0.5 s: covered
    EXPECT_EQ(layer->body->getTextureRect().size.width, 1000.f);
    // About 0.58 s in, so the second half has begun. The side has turned from 1 to 0, and the
    // scenes were exchanged behind the full picture.
    frames(6);
    EXPECT_EQ(layer->side, 0) << "leaves towards the left";
    EXPECT_TRUE(incoming_->isVisible());
    EXPECT_FALSE(outgoing_->isVisible());
    // 65 frames in all, just past the 1 s change.
    frames(30);
    EXPECT_EQ(director().getRunningScene(), incoming_.get());
    EXPECT_FALSE(change->getChildByTag(TransitionTexture::kWipeLayerTag)) << "removed at the end";
}

TEST_F(TransitionTextureTest, TypeTwoSwitchesTheUpDownWipeToTheTop) {
    RefPtr<TransitionTexture> change =
        TransitionTexture::create(0.5f, incoming_, tall_, WipeKind::FromBottom);
    director().replaceScene(change);
    frames(2);
    auto* layer =
        dynamic_cast<UpdownFadeTextureLayer*>(change->getChildByTag(TransitionTexture::kWipeLayerTag));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->side, 0);
    // Each half of this 0.5 s change takes 15 frames, so after 18 the wipe has turned from the
    // bottom to the top; the 20 that follow take it past the end.
    frames(18);
    EXPECT_EQ(layer->side, 1);
    frames(20);
    EXPECT_EQ(director().getRunningScene(), incoming_.get());
}

}  // namespace
}  // namespace fx_test
