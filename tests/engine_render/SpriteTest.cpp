/*
 * Draws sprites, colour layers and shapes and checks the colours that reach the frame. Most tests
 * stretch a tiny texture over 160 x 160 world units, so that a probe lies well inside a texel, and
 * take the rest of the 200 x 200 output as untouched background. Expected values follow from the
 * blend formulas, with a tolerance for rounding. The last test has its own larger back end and
 * renderer, since its fault shows only at window size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

namespace render_test {
namespace {

using namespace engine;

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// A sprite of `texture` scaled to fill 0..160 x 0..160 of the world, sampled without smoothing.
RefPtr<Sprite> filling(Texture2D* texture, const Rect& rect, bool rotated) {
    // Smoothing would mix neighbouring texels and spoil exact comparisons. The setting belongs to
    // the texture, so other sprites using it are affected too.
    texture->setAliasTexParameters();
    RefPtr<Sprite> s = Sprite::createWithTexture(texture, rect, rotated);
    s->setAnchorPoint({0, 0});
    // The axes are scaled separately: an 8 x 16 rectangle gets factors 20 and 10 and still fills
    // the square.
    s->setScale(160.f / s->getContentSize().width, 160.f / s->getContentSize().height);
    return s;
}

TEST_F(RenderFixture, TextureRectFlipsAndRotationPickTheRightTexels) {
    RefPtr<Texture2D> texture = Texture2D::create(quadrantImage());
    struct Case {
        std::string name;
        Rect rect;
        bool rotated, flipX, flipY;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    // For the rotated case, turning the picture back anticlockwise moves its top right, green, to
    // the top left and its top left, red, to the bottom left.
    const std::vector<Case> cases = {
        {"whole", Rect(0, 0, 16, 16), false, false, false, kRed, kGreen, kBlue, kWhite},
        {"flipped x", Rect(0, 0, 16, 16), false, true, false, kGreen, kRed, kWhite, kBlue},
        {"flipped y", Rect(0, 0, 16, 16), false, false, true, kBlue, kWhite, kRed, kGreen},
        {"both flips", Rect(0, 0, 16, 16), false, true, true, kWhite, kBlue, kGreen, kRed},
        // Stored turned clockwise in the picture: shown turned back.
        {"rotated", Rect(0, 0, 16, 16), true, false, false, kGreen, kWhite, kRed, kBlue},
        {"right column", Rect(8, 0, 8, 16), false, false, false, kGreen, kGreen, kWhite, kWhite},
        {"bottom row", Rect(0, 8, 16, 8), false, false, false, kBlue, kWhite, kBlue, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Sprite> s = filling(texture, c.rect, c.rotated);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        Image frame = drawFrame(*s);
        // World y runs upwards, so y 120 is the middle of the upper half. Each probe is the centre
        // of one 80 x 80 quarter.
        EXPECT_TRUE(colorNear(pixelAt(frame, 40, 120), c.topLeft, 0));
        EXPECT_TRUE(colorNear(pixelAt(frame, 120, 120), c.topRight, 0));
        EXPECT_TRUE(colorNear(pixelAt(frame, 40, 40), c.bottomLeft, 0));
        EXPECT_TRUE(colorNear(pixelAt(frame, 120, 40), c.bottomRight, 0));
        EXPECT_TRUE(colorNear(pixelAt(frame, 170, 170), {0, 0, 0, 255}, 0));
    }
}

TEST_F(RenderFixture, CornerColoursBlendAcrossTheSpriteAndMultiplyTheNodeColour) {
    RefPtr<Texture2D> white = Texture2D::create(solidImage(8, 8, kWhite));
    RefPtr<Sprite> s = filling(white, Rect(0, 0, 8, 8), false);
    s->setCornerColor(Sprite::Corner::BottomLeft, kRed);
    s->setCornerColor(Sprite::Corner::BottomRight, kGreen);
    s->setCornerColor(Sprite::Corner::TopRight, kBlue);
    s->setCornerColor(Sprite::Corner::TopLeft, {0, 0, 0, 255});
    Image frame = drawFrame(*s);
    // The probes lie a pixel inside the corners, where the blend has already moved a little
    // towards the neighbours; hence the tolerance of 8.
    EXPECT_TRUE(colorNear(pixelAt(frame, 1, 1), kRed, 8));
    EXPECT_TRUE(colorNear(pixelAt(frame, 158, 1), kGreen, 8));
    EXPECT_TRUE(colorNear(pixelAt(frame, 158, 158), kBlue, 8));
    EXPECT_TRUE(colorNear(pixelAt(frame, 1, 158), {0, 0, 0, 255}, 8));
    // Halfway along the bottom edge: half red, half green.
    EXPECT_TRUE(colorNear(pixelAt(frame, 80, 1), {128, 128, 0, 255}, 10));

    // Each channel is multiplied: the red corner drops to 255 * 128 / 255 = 128, while the green
    // corner has no red to lose and stays the same.
    s->setColor({128, 255, 255});
    frame = drawFrame(*s);
    EXPECT_TRUE(colorNear(pixelAt(frame, 1, 1), {128, 0, 0, 255}, 8));
    EXPECT_TRUE(colorNear(pixelAt(frame, 158, 1), kGreen, 8));
}

TEST_F(RenderFixture, CascadedOpacityReachesThePixels) {
    RefPtr<Texture2D> white = Texture2D::create(solidImage(8, 8, kWhite));
    struct Case {
        uint8_t parent;
        bool cascade;
        uint8_t child;
        int grey;
    };
    // White over black makes the grey equal to the effective opacity. With cascading this is the
    // product, 128 * 128 / 255 = 64; without it the parent's 128 has no effect on the child.
    const Case cases[] = {{255, true, 255, 255},  {128, true, 255, 128}, {128, true, 128, 64},
                          {128, false, 255, 255}, {0, true, 255, 0},     {255, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.parent) << (c.cascade ? " cascading " : " alone ") << int(c.child));
        RefPtr<Node> parent = Node::create();
        parent->setCascadeOpacityEnabled(c.cascade);
        RefPtr<Sprite> s = filling(white, Rect(0, 0, 8, 8), false);
        parent->addChild(s);
        s->setOpacity(c.child);
        // Set after the child was added and given its own opacity, so a later change of the parent
        // has to reach the child.
        parent->setOpacity(c.parent);
        Image frame = drawFrame(*parent);
        EXPECT_TRUE(
            colorNear(pixelAt(frame, 80, 80), {uint8_t(c.grey), uint8_t(c.grey), uint8_t(c.grey), 255}, 2));
    }
}

TEST_F(RenderFixture, BlendModesAndWhiteSilhouette) {
    RefPtr<Texture2D> green = Texture2D::create(solidImage(8, 8, kGreen));
    // Blue appears in none of the expected colours, so any of the shape's own colour showing
    // through the silhouette would be noticed.
    Image halfShape = solidImage(8, 8, {0, 0, 255, 255});
    // Rows are stored from the top, so the first 32 of the 64 pixels are the upper four rows.
    for (int i = 0; i < 32; ++i) halfShape.pixels[size_t(i) * 4 + 3] = 0;  // top half transparent
    RefPtr<Texture2D> shape = Texture2D::create(halfShape);
    struct Case {
        std::string name;
        Texture2D* texture;
        BlendMode blend;
        Effect effect;
        Color4B top, bottom;
    };
    // Additive green over red gives yellow. The silhouette replaces the colour but keeps the
    // shape's alpha, so the top still shows the red background. At 0.5, white over red leaves red
    // at 255 and lifts green and blue to 128.
    const std::vector<Case> cases = {
        {"normal", green, BlendMode::Normal, {}, kGreen, kGreen},
        {"additive", green, BlendMode::Additive, {}, {255, 255, 0, 255}, {255, 255, 0, 255}},
        {"silhouette", shape, BlendMode::Normal, {Effect::Program::WhiteSilhouette, 1.f}, kRed, kWhite},
        {"half silhouette",
         shape,
         BlendMode::Normal,
         {Effect::Program::WhiteSilhouette, 0.5f},
         kRed,
         {255, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<LayerColor> background = LayerColor::create({255, 0, 0, 255}, 200, 200);
        RefPtr<Sprite> s = filling(c.texture, Rect(0, 0, 8, 8), false);
        s->setBlendMode(c.blend);
        s->setEffect(c.effect);
        background->addChild(s);
        Image frame = drawFrame(*background);
        EXPECT_TRUE(colorNear(pixelAt(frame, 80, 120), c.top, 2));
        EXPECT_TRUE(colorNear(pixelAt(frame, 80, 40), c.bottom, 2));
        // Lies beyond the sprite's 160 units and shows that its blend mode and effect leave the
        // background alone.
        EXPECT_TRUE(colorNear(pixelAt(frame, 180, 180), kRed, 0));
    }
}

TEST_F(RenderFixture, PremultipliedColoursBlendAsPremultiplied) {
    // A premultiplied colour c over d gives c + d (1 - a).
    RefPtr<LayerColor> white = LayerColor::create(kWhite, 200, 200);
    RefPtr<DrawNode> shapes = DrawNode::create();
    const Vec2 square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Over white the background keeps 255 - 128 = 127, so red becomes 64 + 127 = 191 and the other
    // channels 127.
    shapes->drawSolidPolygon(square, 4, {64, 0, 0, 128});
    shapes->setBlendMode(BlendMode::Premultiplied);
    white->addChild(shapes);
    Image frame = drawFrame(*white);
    EXPECT_TRUE(colorNear(pixelAt(frame, 50, 50), {191, 127, 127, 255}, 2));

    // Half the node's opacity halves the colour as well.
    shapes->setOpacity(128);
    frame = drawFrame(*white);
    EXPECT_TRUE(colorNear(pixelAt(frame, 50, 50), {223, 191, 191, 255}, 3));

    // A colour layer scales its own colour by its opacity, so drawn premultiplied it looks as it
    // does drawn normally.
    for (BlendMode blend : {BlendMode::Normal, BlendMode::Premultiplied}) {
        RefPtr<LayerColor> under = LayerColor::create(kWhite, 200, 200);
        // Opacity turns red 100 into 100 * 128 / 255 = 50, and 50 + 127 = 177 in both modes.
        RefPtr<LayerColor> dim = LayerColor::create({100, 0, 0, 128}, 100, 100);
        dim->setBlendMode(blend);
        under->addChild(dim);
        EXPECT_TRUE(colorNear(pixelAt(drawFrame(*under), 50, 50), {177, 127, 127, 255}, 3));
    }

    // A picture whose lower corners are transparent black fades out evenly, at its own hue.
    RefPtr<Texture2D> yellow = Texture2D::create(solidImage(8, 8, {255, 255, 0, 255}));
    RefPtr<Sprite> strip = filling(yellow, Rect(0, 0, 8, 8), false);
    strip->setBlendMode(BlendMode::Premultiplied);
    // Colour and alpha fall together towards the bottom. Halfway up, the premultiplied result over
    // black is 128; multiplying by alpha once more would give about 64.
    strip->setCornerColor(Sprite::Corner::BottomLeft, {0, 0, 0, 0});
    strip->setCornerColor(Sprite::Corner::BottomRight, {0, 0, 0, 0});
    frame = drawFrame(*strip);
    EXPECT_TRUE(colorNear(pixelAt(frame, 80, 158), {255, 255, 0, 255}, 6));
    EXPECT_TRUE(colorNear(pixelAt(frame, 80, 80), {128, 128, 0, 255}, 6));
    EXPECT_TRUE(colorNear(pixelAt(frame, 80, 1), {0, 0, 0, 255}, 6));
}

TEST_F(RenderFixture, DrawNodeFillsPolygonsAndStrokesBorders) {
    RefPtr<DrawNode> shapes = DrawNode::create();
    const Vec2 square[] = {{20, 20}, {120, 20}, {120, 120}, {20, 120}};
    // The border is centred on the edge: 10 wide, it reaches 5 units to each side, so around the
    // left edge it covers x 15 to 25.
    shapes->drawPolygon(square, 4, kRed, 10.f, kBlue);
    // Applies to drawLine; the polygon's border was given its own width. The line covers x 148 to
    // 152, so the probe at 154 stays black.
    shapes->setLineWidth(4.f);
    shapes->drawLine({150, 10}, {150, 190}, kGreen);
    Image frame = drawFrame(*shapes);
    EXPECT_TRUE(colorNear(pixelAt(frame, 70, 70), kRed, 0));
    EXPECT_TRUE(colorNear(pixelAt(frame, 20, 70), kBlue, 0));   // on the edge
    EXPECT_TRUE(colorNear(pixelAt(frame, 16, 16), kBlue, 0));   // mitred corner, outside
    EXPECT_TRUE(colorNear(pixelAt(frame, 124, 70), kBlue, 0));  // half the width outside
    EXPECT_TRUE(colorNear(pixelAt(frame, 130, 70), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixelAt(frame, 150, 100), kGreen, 0));
    EXPECT_TRUE(colorNear(pixelAt(frame, 154, 100), {0, 0, 0, 255}, 0));

    // Removes the shapes drawn so far, so the same node now leaves the frame empty.
    shapes->clear();
    frame = drawFrame(*shapes);
    EXPECT_TRUE(colorNear(pixelAt(frame, 70, 70), {0, 0, 0, 255}, 0));
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

using namespace engine;

TEST(SpriteCutBetweenTexels, DrawsEvenlyAndOnlyOverItsQuad) {
    // The theme's wipe: a window-sized picture shown up to a column between texels. Stripes 40
    // texels wide, red then blue, must line up from the top of the quad to its bottom.
    auto backend = createHeadlessBackend({1280.f, 720.f});
    ASSERT_TRUE(backend);
    Renderer renderer;
    // The same y flip as in the fixture, for an output 720 pixels high.
    renderer.setProjection({1.f, 0.f, 0.f, -1.f, 0.f, 720.f});
    Image image = solidImage(1280, 720, {255, 0, 0, 255});
    for (int y = 0; y < 720; ++y)
        for (int x = 40; x < 1280; x += 80)
            for (int k = x; k < x + 40; ++k) {
                // Stripes start at 40, 120 and so on up to 1240, whose last column is 1279, so `k`
                // stays inside the row.
                uint8_t* p = image.pixels.data() + (size_t(y) * 1280 + size_t(k)) * 4;
                p[0] = 0, p[2] = 255;
            }
    RefPtr<Texture2D> texture = Texture2D::create(std::move(image));
    // Cuts with different fractions, so the right edge falls at different places between two
    // texels.
    for (float cut : {1262.37f, 900.25f, 640.7f}) {
        SCOPED_TRACE(cut);
        RefPtr<Sprite> s = Sprite::createWithTexture(texture.get());
        s->setTextureRect(Rect(0, 0, cut, 720));
        // The anchor is the middle of the left edge; placed at y 360, the quad covers the full
        // height from 0 to 720.
        s->setAnchorPoint({0, 0.5f});
        s->setPosition(0, 360);
        GraphicsDevice& device = backend->graphics();
        renderer.clear();
        s->visit(renderer, AffineTransform::identity(), 0);
        device.beginFrame({0, 0, 0, 255});
        renderer.render(device);
        device.endFrame();
        const Image frame = device.readPixels();
        int uneven = 0;
        // Compares a row near the bottom with one near the top, column by column. If sampling
        // drifted along the height, columns at stripe borders would be red in one and blue in the
        // other. The last columns before the cut are left out because the edge covers them only
        // partly.
        for (int x = 0; x < int(cut) - 1; ++x)
            uneven += (pixelAt(frame, x, 10).r > 128) != (pixelAt(frame, x, 710).r > 128);
        EXPECT_EQ(uneven, 0);
        EXPECT_TRUE(colorNear(pixelAt(frame, 20, 360), {255, 0, 0, 255}, 0));
        EXPECT_TRUE(colorNear(pixelAt(frame, 60, 360), {0, 0, 255, 255}, 0));
        // Two pixels past the whole part of the cut is clear of the partly covered column, so only
        // background may show.
        EXPECT_TRUE(colorNear(pixelAt(frame, int(cut) + 2, 360), {0, 0, 0, 255}, 0))
            << "nothing past the cut";
    }
}

}  // namespace
}  // namespace render_test
