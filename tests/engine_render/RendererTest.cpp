/*
 * Checks how the renderer orders, batches and clips what is queued in it. Some tests add quads and
 * custom commands directly and read the renderer's counters; others draw node trees and probe
 * single pixels. Commands wait in the queue until render() runs them, sorted by global z and,
 * within one z, in the order they were added. Neighbours in that sorted order may share a draw
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Sprite.h"

namespace render_test {
namespace {

using namespace engine;

Quad quadAt(float x, float y, float w, float h, Color4B color) {
    Quad q;
    // Corners run anticlockwise from the bottom left in the y-up world. Texture v runs downwards,
    // so the bottom corners get v 1 and the picture stands upright.
    q.pos[0] = {x, y}, q.pos[1] = {x + w, y}, q.pos[2] = {x + w, y + h}, q.pos[3] = {x, y + h};
    q.uv[0] = {0, 1}, q.uv[1] = {1, 1}, q.uv[2] = {1, 0}, q.uv[3] = {0, 0};
    for (auto& c : q.color) c = color;
    return q;
}

// A plain-colour sprite covering a world rectangle (anchor at its bottom-left corner).
RefPtr<Sprite> box(float x, float y, float w, float h, Color3B color) {
    RefPtr<Sprite> s = Sprite::create();
    s->setTextureRect(Rect(0, 0, w, h));
    s->setAnchorPoint({0, 0});
    s->setPosition(x, y);
    s->setColor(color);
    return s;
}

TEST_F(RenderFixture, CommandsRunByGlobalZThenSubmission) {
    // Sorted, z -1 gives commands 1 and 3, z 0 gives 2 and 5, and z 3 gives 0 and 4. The repeated
    // values show that the sort is stable.
    const float z[] = {3, -1, 0, -1, 3, 0};
    std::vector<int> ran;
    for (int i = 0; i < 6; ++i)
        renderer_.addCustom(z[i], [&ran, i](Renderer&, GraphicsDevice&) { ran.push_back(i); });
    renderer_.render(backend_->graphics());
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 2, 5, 0, 4}));
    EXPECT_EQ(renderer_.getCommandCount(), 6);

    // clear() empties the queue: the next frame runs nothing.
    ran.clear();
    renderer_.clear();
    renderer_.render(backend_->graphics());
    EXPECT_TRUE(ran.empty());
}

TEST_F(RenderFixture, HigherGlobalZDrawsOnTopRegardlessOfSubmission) {
    GraphicsDevice& device = backend_->graphics();
    // Red is queued first but has the higher z, so it must cover green where they overlap, from 50
    // to 100 on both axes.
    renderer_.addQuad(1.f, nullptr, BlendMode::Normal, quadAt(0, 0, 100, 100, {255, 0, 0, 255}));
    renderer_.addQuad(0.f, nullptr, BlendMode::Normal, quadAt(50, 50, 100, 100, {0, 255, 0, 255}));
    renderer_.addQuad(1.f, nullptr, BlendMode::Normal, quadAt(120, 120, 50, 50, {0, 0, 255, 255}));
    device.beginFrame({0, 0, 0, 255});
    renderer_.render(device);
    device.endFrame();
    Image frame = device.readPixels();
    EXPECT_TRUE(colorNear(pixelAt(frame, 75, 75), {255, 0, 0, 255}, 0));    // z 1 over z 0
    EXPECT_TRUE(colorNear(pixelAt(frame, 130, 130), {0, 0, 255, 255}, 0));  // same z: later on top
    EXPECT_TRUE(colorNear(pixelAt(frame, 110, 110), {0, 255, 0, 255}, 0));
}

TEST_F(RenderFixture, QuadsBatchByTextureBlendAndEffect) {
    RefPtr<Texture2D> a = Texture2D::create(solidImage(4, 4, {255, 0, 0, 255}));
    RefPtr<Texture2D> b = Texture2D::create(solidImage(4, 4, {0, 255, 0, 255}));
    const Effect none;
    const Effect white{Effect::Program::WhiteSilhouette, 0.5f};
    const Effect whiter{Effect::Program::WhiteSilhouette, 0.8f};
    struct Step {
        float z;
        // A plain pointer is enough, as `a` and `b` hold the textures until the test ends.
        Texture2D* texture;  // null = custom command
        BlendMode blend;
        Effect effect;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
        int drawCalls;
    };
    const BlendMode N = BlendMode::Normal, A = BlendMode::Additive;
    // A draw call ends whenever texture, blend mode or effect changes between neighbours in sorted
    // order. Alternating a, b, a, b therefore needs 4, while z 0, 1, 0, 1 sorts to a, a, b, b and
    // needs 2. The effect's opacity counts too: none, 0.5 twice and 0.8 make 3.
    const std::vector<Case> cases = {
        {"one texture", {{0, a, N, none}, {0, a, N, none}, {0, a, N, none}, {0, a, N, none}}, 1},
        {"alternating textures", {{0, a, N, none}, {0, b, N, none}, {0, a, N, none}, {0, b, N, none}}, 4},
        {"blend change", {{0, a, N, none}, {0, a, N, none}, {0, a, A, none}, {0, a, A, none}}, 2},
        {"effect and its opacity",
         {{0, a, N, none}, {0, a, N, white}, {0, a, N, white}, {0, a, N, whiter}},
         3},
        {"custom splits a batch", {{0, a, N, none}, {0, nullptr, N, none}, {0, a, N, none}}, 2},
        {"sorting by z joins textures",
         {{0, a, N, none}, {1, b, N, none}, {0, a, N, none}, {1, b, N, none}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer_.clear();
        for (const Step& s : c.steps) {
            if (s.texture)
                renderer_.addQuad(s.z, s.texture, s.blend, quadAt(0, 0, 10, 10, {255, 255, 255, 255}),
                                  s.effect);
            else
                renderer_.addCustom(s.z, [](Renderer&, GraphicsDevice&) {});
        }
        renderer_.render(backend_->graphics());
        EXPECT_EQ(renderer_.getDrawCallCount(), c.drawCalls);
        // Custom commands are counted here, though an empty one adds no draw call.
        EXPECT_EQ(renderer_.getCommandCount(), int(c.steps.size()));
    }
}

TEST_F(RenderFixture, NestedClippingIntersectsAndRestores) {
    RefPtr<Node> root = Node::create();
    // The outer clip covers 10..110 and the inner one 60..160 on both axes, so together they leave
    // 60..110. The children are larger than the clips, so every edge that is probed comes from
    // clipping.
    RefPtr<ClippingRectangleNode> outer = ClippingRectangleNode::create(Rect(10, 10, 100, 100));
    RefPtr<ClippingRectangleNode> inner = ClippingRectangleNode::create(Rect(60, 60, 100, 100));
    root->addChild(outer);
    outer->addChild(box(0, 0, 200, 200, {255, 0, 0}));
    outer->addChild(inner);
    inner->addChild(box(0, 0, 200, 200, {0, 255, 0}));
    // Drawn after the inner clip ended: clipped by the outer rectangle only.
    outer->addChild(box(100, 20, 40, 20, {0, 0, 255}));
    // Drawn after both ended: not clipped at all.
    root->addChild(box(150, 150, 40, 40, {255, 255, 0}));

    Image frame = drawFrame(*root);
    struct Probe {
        int x, y;
        Color4B color;
        const char* where;
    };
    const Probe probes[] = {
        {5, 5, {0, 0, 0, 255}, "outside the outer clip"},
        {30, 30, {255, 0, 0, 255}, "outer only"},
        {80, 80, {0, 255, 0, 255}, "both clips"},
        {109, 109, {0, 255, 0, 255}, "last pixel inside both"},
        {115, 115, {0, 0, 0, 255}, "inner rectangle beyond the outer one"},
        {105, 30, {0, 0, 255, 255}, "after the inner clip, inside the outer"},
        {130, 30, {0, 0, 0, 255}, "after the inner clip, outside the outer"},
        {170, 170, {255, 255, 0, 255}, "after both clips"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(colorNear(pixelAt(frame, p.x, p.y), p.color, 0)) << p.where;
    // Clipping has to be off again after the frame, or it would cut whatever is drawn next.
    EXPECT_FALSE(renderer_.isScissorEnabled());
}

TEST_F(RenderFixture, DisjointNestedClipsDrawNothing) {
    RefPtr<ClippingRectangleNode> outer = ClippingRectangleNode::create(Rect(0, 0, 50, 50));
    // The two rectangles share no area. An empty intersection must hide everything and not be
    // taken for no clipping at all.
    RefPtr<ClippingRectangleNode> inner = ClippingRectangleNode::create(Rect(100, 100, 50, 50));
    outer->addChild(inner);
    inner->addChild(box(0, 0, 200, 200, {255, 255, 255}));
    Image frame = drawFrame(*outer);
    // Probes inside the outer rectangle only, inside the inner one only, and between the two.
    for (auto [x, y] : {std::pair{25, 25}, {125, 125}, {75, 75}})
        EXPECT_TRUE(colorNear(pixelAt(frame, x, y), {0, 0, 0, 255}, 0)) << x << "," << y;
}

// Draws a red square over 0..100 x 0..100 from a custom command, clipped to its left half.
class CustomSquare : public Node {
  public:
    static RefPtr<CustomSquare> create() { return RefPtr<CustomSquare>(new CustomSquare); }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t) override {
        // The transform is copied into the command, which runs in render() after the visit is
        // over. Passing the node's global z gives the command its place among the quads.
        renderer.addCustom(getGlobalZOrder(), [nodeToWorld](Renderer& r, GraphicsDevice&) {
            // This rectangle is fixed in the world and, unlike the corners below, does not go
            // through the node's transform.
            r.setScissorRect(Rect(0, 0, 50, 200));
            r.setScissorEnabled(true);
            std::vector<Vertex> v(4);
            const Vec2 corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
            for (int i = 0; i < 4; ++i) {
                const Vec2 p = nodeToWorld.apply(corners[i]);
                v[size_t(i)] = {p.x, p.y, {255, 0, 0, 255}, 0, 0};
            }
            // Two triangles sharing the diagonal from corner 0 to corner 2. There is no texture,
            // so the vertex colour is drawn as it is.
            r.drawTriangles(nullptr, BlendMode::Normal, v, {0, 1, 2, 0, 2, 3});
            // Scissor state belongs to the renderer and outlasts the command; left on, it would
            // clip the green box that follows.
            r.setScissorEnabled(false);
        });
    }
};

TEST_F(RenderFixture, CustomCommandsDrawTrianglesInTheirPlace) {
    RefPtr<Node> root = Node::create();
    // Blue, the clipped red square and green share one z, so only their order as children decides
    // what covers what.
    root->addChild(box(0, 0, 100, 100, {0, 0, 255}));
    root->addChild(CustomSquare::create());
    root->addChild(box(80, 0, 20, 100, {0, 255, 0}));
    Image frame = drawFrame(*root);
    EXPECT_TRUE(colorNear(pixelAt(frame, 25, 50), {255, 0, 0, 255}, 0));  // over the quad before it
    EXPECT_TRUE(colorNear(pixelAt(frame, 60, 50), {0, 0, 255, 255}, 0));  // clipped away
    EXPECT_TRUE(colorNear(pixelAt(frame, 90, 50), {0, 255, 0, 255}, 0));  // under the quad after it
}

TEST_F(RenderFixture, ScissorFollowsTheProjection) {
    // Letter-boxed projection: half scale, 10 pixels right, y flipped around 380.
    renderer_.setProjection({0.5f, 0.f, 0.f, -0.5f, 10.f, 380.f});
    // A point maps to (10 + x / 2, 380 - y / 2). The rectangle's top edge, y 100, lands on row 330
    // and its bottom edge on 380, so the pixel rectangle starts at the world top with height 50.
    EXPECT_EQ(renderer_.toPixels(Rect(0, 0, 100, 100)), (RectI{10, 330, 50, 50}));
    // Here x 20..80 becomes 20..50, and y 40..60 becomes rows 350 to 360.
    EXPECT_EQ(renderer_.toPixels(Rect(20, 40, 60, 20)), (RectI{20, 350, 30, 10}));
}

}  // namespace
}  // namespace render_test
