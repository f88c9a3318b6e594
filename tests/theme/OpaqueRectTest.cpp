/*
 * Checks how the visible part of a picture is measured. opaqueImageRect gives the bounds of the
 * pixels with any alpha, widening an odd width or height by one where the picture has room, and
 * checkDirectory stores such a rectangle for four drum parts. picture and block make the inputs in
 * memory; the DrumRects tests write them as PNG files and read a theme that names them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ThemeFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {

using engine::Image;
using engine::Rect;

struct Pixel {
    int x, y;
    uint8_t alpha;
};

// A fully transparent picture of w × h with the given pixels set (white, with their alpha).
Image picture(int w, int h, std::initializer_list<Pixel> pixels) {
    Image image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0)};
    for (const Pixel& p : pixels) {
        // Rows are stored one after another from row 0, four bytes a pixel, with alpha last.
        uint8_t* px = image.pixels.data() + (static_cast<size_t>(p.y) * w + p.x) * 4;
        px[0] = px[1] = px[2] = 255;
        px[3] = p.alpha;
    }
    return image;
}

// Opaque columns x0..x1 on rows y0..y1.
Image block(int w, int h, int x0, int x1, int y0, int y1) {
    Image image = picture(w, h, {});
    // Both ends are included, so columns 5 to 7 are three pixels wide. The colour bytes stay zero,
    // as only alpha is measured.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) image.pixels[(static_cast<size_t>(y) * w + x) * 4 + 3] = 255;
    return image;
}

}  // namespace

TEST(OpaqueRect, OddSizesWidenInsideThePicture) {
    struct Case {
        const char* what;
        Image image;
        Rect rect;
    } cases[] = {
        {"odd width widens right", block(10, 4, 5, 7, 0, 3), {5, 0, 4, 4}},
        {"odd width at the right edge widens left", block(10, 4, 7, 9, 0, 3), {6, 0, 4, 4}},
        {"odd width at the left edge widens right", block(10, 4, 0, 2, 0, 3), {0, 0, 4, 4}},
        {"odd width touching both edges stays", block(9, 4, 0, 8, 0, 3), {0, 0, 9, 4}},
        {"odd height widens down", block(4, 10, 0, 3, 2, 4), {0, 2, 4, 4}},
        {"odd height at the bottom widens up", block(4, 5, 0, 3, 2, 4), {0, 1, 4, 4}},
        {"odd height touching both edges stays", block(4, 5, 0, 3, 0, 4), {0, 0, 4, 5}},
        {"one pixel picture", block(1, 1, 0, 0, 0, 0), {0, 0, 1, 1}},
        {"bounds of scattered pixels", picture(8, 8, {{1, 4, 255}, {6, 0, 255}}), {1, 0, 6, 6}},
        {"any alpha above zero counts", picture(4, 4, {{2, 2, 1}, {3, 3, 0}}), {2, 2, 2, 2}},
        {"fully transparent", picture(6, 6, {}), {0, 0, 0, 0}},
        {"empty picture", Image{}, {0, 0, 0, 0}},
    };
    // Growth goes right or down first, and left or up only at an edge: columns 7 to 9 in a width
    // of 10 become 6 to 9, while a full width of 9 has no room and stays odd.
    for (const auto& c : cases) EXPECT_EQ(opaqueImageRect(c.image), c.rect) << c.what;
}

class DrumRects : public ThemeTest {
  protected:
    void SetUp() override {
        // The base sets up the reader and the search paths these tests rely on.
        ThemeTest::SetUp();
        backend_ = engine::createHeadlessBackend({64, 64});
        ASSERT_TRUE(backend_);
    }
    std::string png(const std::string& name, const Image& image) {
        // The empty write creates the parent folders before the encoder writes to the same path.
        std::string path = charts.write("theme/default/" + name, "");
        EXPECT_TRUE(backend_->encodePng(image, path));
        return path;
    }

  private:
    std::unique_ptr<engine::HeadlessBackend> backend_;
};

TEST_F(DrumRects, CheckDirectoryMeasuresTheFourDrumPictures) {
    png("drum.png", block(10, 6, 7, 9, 1, 3));
    png("flower.png", block(9, 5, 0, 8, 0, 4));
    charts.write("theme/default/blue.png", "not a picture");
    writeMaster("#SINGLE,parts.csv\n");
    charts.write("theme/default/parts.csv",
                 "#PARTS,MTAIKO,drum.png\n"
                 "#PARTS,MTAIKO_RED,missing.png\n"
                 "#PARTS,MTAIKO_BLUE,blue.png\n"
                 "#PARTS,MTAIKO_FLOWER,flower.png\n");
    theme->checkDirectory(charts.path());
    // Slots follow the order drum, red, blue, flower; the missing and the undecodable picture
    // leave theirs empty.
    EXPECT_EQ(theme->opaqueRects[0], Rect(6, 1, 4, 4));
    EXPECT_EQ(theme->opaqueRects[1], Rect());
    EXPECT_EQ(theme->opaqueRects[2], Rect());
    EXPECT_EQ(theme->opaqueRects[3], Rect(0, 0, 9, 5));
    // A reading without the drums leaves no stale rectangles.
    writeMaster("#NAME,plain\n");
    theme->checkDirectory(charts.path());
    for (const Rect& r : theme->opaqueRects) EXPECT_EQ(r, Rect());
}

TEST_F(DrumRects, BuiltInDrumIsFoundThroughTheSearchPaths) {
    resources.write("theme/default/default.csv", "#SINGLE,parts.csv\n");
    resources.write("theme/default/parts.csv", "#PARTS,MTAIKO,drum.png\n");
    std::string path = resources.write("theme/default/drum.png", "");
    ASSERT_TRUE(engine::Backend::active()->encodePng(block(6, 6, 1, 3, 1, 4), path));
    // The chart folder holds no master here, so the reader falls back to the built-in theme, whose
    // relative picture path has to be resolved through the search paths.
    theme->checkDirectory(charts.path());
    EXPECT_EQ(theme->opaqueRects[0], Rect(1, 1, 4, 4));
}
