// Clipping layers: the rectangle in window coordinates, and nested clips with and without overlap.

#include "FxFixture.h"
#include "engine/LayerColor.h"
#include "fx/ScissorLayer.h"

namespace fx_test {
namespace {

using engine::Color4B;
using engine::Rect;
using engine::RefPtr;

class ScissorLayerTest : public FxFixture {};

TEST_F(ScissorLayerTest, ViewRectIsInWindowCoordinatesWithTheScalesOfAllAncestors) {
    RefPtr<engine::Node> parent = engine::Node::create();
    parent->setPosition(100.f, 50.f);
    parent->setScale(2.f);
    // The rectangle is given in the layer's own coordinates, so its offset of (5, 5) is scaled
    // along with its size.
    RefPtr<ScissorLayer> layer = ScissorLayer::create({5.f, 5.f, 30.f, 40.f});
    layer->setPosition(10.f, 20.f);
    layer->setScale(0.75f, 0.5f);
    parent->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), engine::Size(30.f, 40.f));
    // The layer's origin is 100 + 2 × 10 = 120 and 50 + 2 × 20 = 90. The scales multiply to 2 ×
    // 0.75 = 1.5 and 2 × 0.5 = 1, so the result is (127.5, 95, 45, 40).
    EXPECT_EQ(layer->getViewRect(), Rect(120.f + 1.5f * 5.f, 90.f + 5.f, 1.5f * 30.f, 40.f));
}

TEST_F(ScissorLayerTest, NestedClipsDrawOnlyWhereTheyAllow) {
    // The points are in world coordinates: white ones must show the inner layer's child, black
    // ones must stay clear.
    struct Case {
        const char* name;
        Rect inner;
        std::vector<std::pair<int, int>> white, black;
    };
    // The outer clip covers x 100 to 500 and y 100 to 400. In the first case the inner clip is
    // wholly outside it and has no effect, so even (110, 110) is white. In the second, x 300 to
    // 500 and y 200 to 400 remain: (200, 150) is only in the outer clip, (600, 300) and (400, 450)
    // only in the inner one.
    const Case cases[] = {
        {"no overlap: the outer clip holds",
         {600.f, 500.f, 100.f, 100.f},
         {{300, 250}, {110, 110}},
         {{650, 550}, {50, 50}, {550, 250}}},
        {"overlap: the intersection",
         {300.f, 200.f, 400.f, 400.f},
         {{400, 300}, {490, 390}},
         {{200, 150}, {600, 300}, {400, 450}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<engine::Scene> scene = engine::Scene::create();
        RefPtr<ScissorLayer> outer = ScissorLayer::create({100.f, 100.f, 400.f, 300.f});
        RefPtr<ScissorLayer> inner = ScissorLayer::create(c.inner);
        inner->addChild(engine::LayerColor::create({255, 255, 255, 255}));
        outer->addChild(inner);
        scene->addChild(outer);
        // Drawn after the clipped layers: the clip must be off again.
        RefPtr<engine::LayerColor> after = engine::LayerColor::create({255, 0, 0, 255}, 50.f, 50.f);
        after->setPosition(1000.f, 600.f);
        scene->addChild(after);
        director().runWithScene(scene);
        frames(1);
        const engine::Image frame = backend_->graphics().readPixels();
        for (auto [x, y] : c.white)
            EXPECT_EQ(test::pixelAt(frame, x, y), (Color4B{255, 255, 255, 255})) << x << "," << y;
        for (auto [x, y] : c.black)
            EXPECT_EQ(test::pixelAt(frame, x, y), (Color4B{0, 0, 0, 255})) << x << "," << y;
        // This point lies outside both clips, so red can appear only if the clip was lifted.
        EXPECT_EQ(test::pixelAt(frame, 1020, 620), (Color4B{255, 0, 0, 255}));
        // The next case starts with its own scene, so the director is reset and given the back end
        // again before the loop goes on.
        director().reset();
        director().setBackend(backend_);
    }
}

}  // namespace
}  // namespace fx_test
