/*
 * Checks text labels by what can be measured: the size of their box, the pixels of their texture
 * and the frame they are drawn into. Glyph shapes depend on the font found, so the tests on system
 * fonts mostly count lit pixels or compare two labels. The atlas tests build their own digit
 * sheet, where each cell has a known grey, and can therefore expect exact colours.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "engine/Label.h"
#include "engine/LabelAtlas.h"

namespace render_test {
namespace {

using namespace engine;

// Looks at every fourth byte from index 3, the alpha of each RGBA pixel. Edge pixels that are at
// most half opaque are not counted.
int opaquePixels(const Image& image) {
    int n = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] > 128;
    return n;
}

// Bounds (pixels, y down) of the pixels of `image` that are mostly `channel` (0 r, 1 g, 2 b).
struct Extent {
    // The bounds start inside out, so the first matching pixel sets all four. If none matches,
    // maxX stays -1, which callers test before using the rest.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};
Extent dominantExtent(const Image& image, int channel) {
    Extent e;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.pixels.data() + (size_t(y) * image.width + x) * 4;
            // The two other channels are found by wrapping round: for blue (2) they are 0 and 1.
            // Requiring them to be dark leaves out white text and blended edges.
            if (p[3] > 200 && p[channel] > 200 && p[(channel + 1) % 3] < 60 && p[(channel + 2) % 3] < 60) {
                e.minX = std::min(e.minX, x), e.maxX = std::max(e.maxX, x);
                e.minY = std::min(e.minY, y), e.maxY = std::max(e.maxY, y);
            }
        }
    return e;
}

TEST_F(RenderFixture, TextWiderThanTheLargestTextureIsStillDrawn) {
    const int limit = backend_->graphics().maxTextureSize();
    // The longest line that is not cut, in a wide letter and a large size, to go past the texture
    // limit.
    RefPtr<Label> wide = Label::createWithSystemFont(std::string(Label::kMaxLineLength, 'W'), "sans", 96);
    ASSERT_TRUE(wide && wide->getTexture());
    // The box keeps the text's full size, so layouts that squeeze it still work.
    const Size box = wide->getContentSize();
    // Without this the test would prove nothing, since the text would fit into a texture anyway.
    ASSERT_GT(box.width, float(limit));
    EXPECT_LE(wide->getTexture()->getImage().width, limit);
    // Squeezes the box to 180 pixels. Centred on x = 100 it spans 10 to 190, the columns scanned
    // below.
    wide->setScaleX(180.f / box.width);
    wide->setPosition(100, 100);
    Image frame = drawFrame(*wide);
    int lit = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 10; x < 190; ++x) lit += pixelAt(frame, x, y).r > 128;
    EXPECT_GT(lit, 30);
}

TEST(LabelText, LongLinesAreCutWithAnEllipsisAndLinesBeyondTheLastAreLeftOut) {
    const std::string sakura = "\xe6\xa1\x9c";  // three bytes, one code point
    const std::string ellipsis = "\xe2\x80\xa6";
    auto times = [](const std::string& piece, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += piece;
        return out;
    };
    const int most = Label::kMaxLineLength;
    struct Case {
        std::string text, shown;
    };
    // A cut line keeps one character less than the limit and adds the ellipsis, so it is exactly
    // as long as allowed: with a limit of 10, eleven letters would show as nine and the ellipsis.
    // The three-byte character shows that code points are counted, not bytes. In the last case the
    // line feed before the dropped line goes too.
    const Case cases[] = {
        {"", ""},
        {std::string(most, 'a'), std::string(most, 'a')},
        {std::string(most + 1, 'a'), std::string(most - 1, 'a') + ellipsis},
        {std::string(100000, 'a'), std::string(most - 1, 'a') + ellipsis},
        {times(sakura, most + 1), times(sakura, most - 1) + ellipsis},
        {std::string(most + 1, 'a') + "\nshort", std::string(most - 1, 'a') + ellipsis + "\nshort"},
        {times("x\n", Label::kMaxLines) + "dropped", times("x\n", Label::kMaxLines - 1) + "x"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Label::shownText(test.text), test.shown) << test.text.substr(0, 40);
}

// A title of 100,000 characters costs what its first line's worth costs.
TEST_F(RenderFixture, AHugeTextIsRasterisedAsItsShownPart) {
    RefPtr<Label> huge = Label::createWithSystemFont(std::string(100000, 'i'), "sans", 20);
    RefPtr<Label> shown = Label::createWithSystemFont(Label::shownText(std::string(100000, 'i')), "sans", 20);
    ASSERT_TRUE(huge && shown && huge->getTexture() && shown->getTexture());
    EXPECT_EQ(huge->getContentSize(), shown->getContentSize());
    EXPECT_EQ(huge->getTexture()->getImage().width, shown->getTexture()->getImage().width);
    // An upper bound that grants each shown character a width equal to the font size.
    EXPECT_LT(huge->getContentSize().width, 20.f * Label::kMaxLineLength);
}

TEST_F(RenderFixture, JapaneseTextRendersRealGlyphs) {
    RefPtr<Label> a = Label::createWithSystemFont("日本語", "sans", 32);
    RefPtr<Label> b = Label::createWithSystemFont("太鼓譜", "sans", 32);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->getTexture() && b->getTexture());
    const Image& ia = a->getTexture()->getImage();
    const Image& ib = b->getTexture()->getImage();
    EXPECT_GT(opaquePixels(ia), 100);
    // Three full-width characters on one line are about three times as wide as high.
    EXPECT_GT(a->getContentSize().width, 2 * a->getContentSize().height);
    EXPECT_EQ(a->getContentSize(), (Size(float(ia.width), float(ia.height))));
    // A font without these glyphs draws the same box for each: different words must differ.
    ASSERT_EQ(ia.width, ib.width);
    // The widths were asserted equal first, so the difference found here does not come from a
    // difference in width.
    EXPECT_NE(ia.pixels, ib.pixels);

    // Drawn centred on its position (anchor 0.5, 0.5).
    a->setPosition(100, 100);
    Image frame = drawFrame(*a);
    int lit = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 50; x < 150; ++x) lit += pixelAt(frame, x, y).r > 128;
    EXPECT_GT(lit, 100);
    EXPECT_TRUE(colorNear(pixelAt(frame, 5, 5), {0, 0, 0, 255}, 0));
}

TEST_F(RenderFixture, OutlineAndShadowGrowThePictureTowardsTheShadow) {
    RefPtr<Label> plain = Label::createWithSystemFont("Don", "sans", 40);
    RefPtr<Label> fancy = Label::createWithSystemFont("Don", "sans", 40);
    ASSERT_TRUE(plain && fancy);
    fancy->enableOutline({0, 0, 255, 255}, 3);
    // The shadow's offset counts y upwards, so -5 moves it down, which is towards larger y in the
    // image.
    fancy->enableShadow({255, 0, 0, 255}, Size(5, -5));
    const Size p = plain->getContentSize(), f = fancy->getContentSize();
    // The outline adds 3 pixels on both sides and the shadow 5 on one side only, 11 in all for
    // each dimension.
    EXPECT_EQ(f.width, p.width + 2 * 3 + 5);
    EXPECT_EQ(f.height, p.height + 2 * 3 + 5);
    const Image& image = fancy->getTexture()->getImage();
    // Channel 2 finds the blue outline and channel 0 the red shadow; the white text matches
    // neither.
    const Extent outline = dominantExtent(image, 2), shadow = dominantExtent(image, 0);
    ASSERT_GE(outline.maxX, 0);
    ASSERT_GE(shadow.maxX, 0);
    // The shadow sticks out 5 pixels right of and below the outline, and not above or left of it.
    EXPECT_NEAR(shadow.maxX, outline.maxX + 5, 1);
    EXPECT_NEAR(shadow.maxY, outline.maxY + 5, 1);
    EXPECT_GT(shadow.minY, outline.minY);
    EXPECT_GT(shadow.minX, outline.minX);

    fancy->disableEffect();
    EXPECT_EQ(fancy->getContentSize(), p);
}

TEST_F(RenderFixture, LabelRerendersOnlyWhenSomethingChanged) {
    RefPtr<Label> label = Label::createWithSystemFont("123", "sans", 30);
    ASSERT_TRUE(label);
    // The address of the pixel buffer serves as a mark of the rendering: setting equal values and
    // drawing must leave the same buffer in place.
    const uint8_t* before = label->getTexture()->getImage().pixels.data();
    label->setString("123");
    label->setTextColor(label->getTextColor());
    drawFrame(*label);
    EXPECT_EQ(label->getTexture()->getImage().pixels.data(), before);
    const float narrow = label->getContentSize().width;
    label->setString("12345");
    EXPECT_NE(label->getTexture()->getImage().pixels.data(), before);
    EXPECT_GT(label->getContentSize().width, narrow);
    label->setString("");
    // Empty text has no texture at all, so callers must expect null here.
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(RenderFixture, DimensionsBreakLinesAndAlignTheBlock) {
    RefPtr<Label> one = Label::createWithSystemFont("word", "sans", 20);
    // A height of 0 leaves the height open: the lines wrap at 90 pixels and the box grows to hold
    // them.
    RefPtr<Label> wrapped = Label::createWithSystemFont("word word word word", "sans", 20, Size(90, 0));
    ASSERT_TRUE(one && wrapped);
    EXPECT_EQ(wrapped->getContentSize().width, 90.f);
    EXPECT_GE(wrapped->getContentSize().height, 3 * one->getContentSize().height);

    RefPtr<Label> right = Label::createWithSystemFont("ab", "sans", 20, Size(200, 100), TextHAlignment::Right,
                                                      TextVAlignment::Bottom);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->getContentSize(), Size(200, 100));
    right->setAnchorPoint({0, 0});
    Image frame = drawFrame(*right);
    int leftHalf = 0, rightBottom = 0;
    // The condition picks the counter and y < 50 adds 1 or 0 to it, so lit pixels with y of 50 or
    // more count in neither half.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (pixelAt(frame, x, y).r > 128) (x < 100 ? leftHalf : rightBottom) += y < 50;
    EXPECT_EQ(leftHalf, 0);
    EXPECT_GT(rightBottom, 20);
}

TEST_F(RenderFixture, MissingFontFileGivesNoLabel) {
    EXPECT_FALSE(Label::createWithTTF("x", "/nonexistent/font.ttf", 20));
}

// Ten 8 x 12 cells "0".."9", cell i filled with grey 20 * (i + 1).
Image digitSheet() {
    Image sheet = solidImage(80, 12, {});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 80; ++x) {
            uint8_t* p = sheet.pixels.data() + (size_t(y) * 80 + x) * 4;
            // The integer division gives the cell: columns 24 to 31 are cell 3, with grey 20 * 4 =
            // 80.
            p[0] = p[1] = p[2] = uint8_t(20 * (x / 8 + 1));
            p[3] = 255;
        }
    return sheet;
}

TEST_F(RenderFixture, AtlasLabelDrawsOneCellPerCharacter) {
    RefPtr<Texture2D> sheet = Texture2D::create(digitSheet());
    // The last argument is the character of the first cell, so '3' is drawn from cell 3.
    RefPtr<LabelAtlas> label = LabelAtlas::createWithTexture("307", sheet, 8, 12, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), Size(24, 12));
    // At scale 4 each cell is 32 x 48 pixels, so x = 16, 48 and 80 at y = 24 are the centres of
    // the three characters.
    label->setScale(4.f);
    Image frame = drawFrame(*label);
    for (auto [x, digit] : {std::pair{16, 3}, {48, 0}, {80, 7}})
        EXPECT_TRUE(colorNear(
            pixelAt(frame, x, 24),
            {uint8_t(20 * (digit + 1)), uint8_t(20 * (digit + 1)), uint8_t(20 * (digit + 1)), 255}, 0))
            << "digit " << digit;

    // A character without a cell keeps its place but draws nothing.
    label->setString("1A2");
    EXPECT_EQ(label->getContentSize(), Size(24, 12));
    frame = drawFrame(*label);
    EXPECT_TRUE(colorNear(pixelAt(frame, 48, 24), {0, 0, 0, 255}, 0));
    // The 2 after the missing character stays in the third place, with its grey of 20 * 3 = 60.
    EXPECT_TRUE(colorNear(pixelAt(frame, 80, 24), {60, 60, 60, 255}, 0));
    // A cell width of 0 is refused with a null label.
    EXPECT_FALSE(LabelAtlas::createWithTexture("1", sheet, 0, 12, '0'));
}

}  // namespace
}  // namespace render_test
