// The drum pictures: the lane drum's flash areas and the on-screen drum's face and rim.

#include <cmath>
#include <string>

#include "BuiltInTheme.h"

namespace {

using P = ThemePart;

int luma(const engine::Image& image, int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
}

int alpha(const engine::Image& image, int x, int y) {
    return image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

}  // namespace

TEST_F(BuiltInThemeTest, LaneDrumFlashesSitOnTheDrum) {
    ASSERT_TRUE(parsed);
    engine::Image drum;
    ASSERT_TRUE(decode(theme->part(P::MTAIKO).file, drum));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const engine::Rect& r = theme->opaqueRects[k];
        EXPECT_GT(r.size.width, 0.f);
        EXPECT_GT(r.size.height, 0.f);
        // The flashes are cut at the picture's vertical centre line into two halves placed at the
        // drum's centre, so each area must be centred on that line.
        EXPECT_NEAR(r.origin.x + r.size.width / 2, drum.width / 2.f, 1.f);
    }
    // The face (don) lies inside the rim (katsu), both inside the drum picture.
    const engine::Rect& face = theme->opaqueRects[1];
    const engine::Rect& rim = theme->opaqueRects[2];
    EXPECT_GT(face.origin.x, rim.origin.x);
    EXPECT_LT(face.origin.x + face.size.width, rim.origin.x + rim.size.width);
    EXPECT_GT(face.origin.y, rim.origin.y);
    EXPECT_LE(rim.origin.y + rim.size.height, float(drum.height));
    engine::Image red, blue;
    ASSERT_TRUE(decode(theme->part(P::MTAIKO_RED).file, red));
    ASSERT_TRUE(decode(theme->part(P::MTAIKO_BLUE).file, blue));
    EXPECT_EQ(red.width, drum.width);
    EXPECT_EQ(red.height, drum.height);
    EXPECT_EQ(blue.width, drum.width);
    EXPECT_EQ(blue.height, drum.height);
}

// The touch test calls the half-ellipse standing on the bottom edge (semi-axes w/2 and h) the face
// and everything else the rim: the pictures must show the face there and the rim elsewhere.
TEST_F(BuiltInThemeTest, OnScreenDrumsShowFaceAndRimWhereTheTouchTestFindsThem) {
    ASSERT_TRUE(parsed);
    int previousWidth = 0;
    for (int size = 1; size <= 4; ++size) {
        std::string name = "taiko0" + std::to_string(size) + ".png";
        SCOPED_TRACE(name);
        engine::Image image;
        ASSERT_TRUE(decode(name, image));
        EXPECT_GT(image.width, previousWidth) << "sizes grow";
        previousWidth = image.width;
        engine::Rect opaque = opaqueImageRect(image);
        EXPECT_GT(opaque.size.width, 0.f);
        EXPECT_GT(opaque.size.height, 0.f);
        const double w = image.width, h = image.height;
        struct Probe {
            double u, v;  // fractions: u across from the centre (−1 … 1), v up from the bottom (0 … 1)
            bool face;
        };
        const Probe probes[] = {{0.1, 0.05, true},   {-0.5, 0.3, true},  {0.5, 0.3, true},  {-0.1, 0.6, true},
                                {-0.97, 0.9, false}, {0.97, 0.9, false}, {-0.9, 0.6, false}};
        for (const Probe& p : probes) {
            int x = static_cast<int>((w / 2) * (1 + p.u));
            int y = static_cast<int>(h * (1 - p.v));
            x = std::min(x, image.width - 1);
            y = std::min(y, image.height - 1);
            bool inside = p.u * p.u + p.v * p.v < 1.0;
            ASSERT_EQ(inside, p.face) << "probe table";
            EXPECT_EQ(alpha(image, x, y), 255) << "opaque at " << x << ", " << y;
            if (p.face)
                EXPECT_GT(luma(image, x, y), 150) << "light face at " << x << ", " << y;
            else
                EXPECT_LT(luma(image, x, y), 130) << "darker rim at " << x << ", " << y;
        }
    }
}
