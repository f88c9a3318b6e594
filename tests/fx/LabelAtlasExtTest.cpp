// Number labels: character placement and content size by spacing, the texture cells with their
// inset, and the text conversion for the theme's character sheet.

#include <fstream>
#include <vector>

#include "FxFixture.h"
#include "fx/LabelAtlasExt.h"
#include "fx/Utility.h"

namespace fx_test {
namespace {

using engine::RefPtr;

class LabelAtlasExtTest : public FxFixture {
  protected:
    void SetUp() override {
        FxFixture::SetUp();
        // Digit d lies in cell d and is filled with grey d, so both texture coordinates and drawn
        // pixels tell which digit was used.
        digits_ = writePng("digits.png", cellSheet(10, 1, 20, 24));
    }
    static std::vector<float> xs(const LabelAtlasExt& label) {
        std::vector<float> out;
        for (const auto& q : label.getQuads()) out.push_back(q.x);
        return out;
    }
    std::string digits_;
};

TEST_F(LabelAtlasExtTest, SpacingOverlapsOrSpreadsTheCharacters) {
    struct Case {
        float spacing;
        std::vector<float> xs;
        float width;
    };
    // The overlap is taken off between neighbours only: three characters of 20 are 60 wide, less 2
    // × 4 gives 52, and less 2 × (−4) gives 68. The conversion to int cuts towards zero, so −4.5
    // becomes −4 and the step is 24, not 25.
    const Case cases[] = {
        {0.8f, {0.f, 16.f, 32.f}, 52.f},   // overlap int(0.5 + 4) = 4
        {1.25f, {0.f, 24.f, 48.f}, 68.f},  // overlap int(0.5 − 5) = −4
        {1.f, {0.f, 20.f, 40.f}, 60.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        RefPtr<LabelAtlasExt> label = LabelAtlasExt::create("123", digits_, 20.f, 24.f, '0', c.spacing);
        ASSERT_TRUE(label);
        EXPECT_EQ(xs(*label), c.xs);
        EXPECT_EQ(label->getContentSize(), engine::Size(c.width, 24.f));
        // Spacing moves the characters but never scales them.
        for (const auto& q : label->getQuads()) EXPECT_EQ(q.w, 20.f);
    }
}

TEST_F(LabelAtlasExtTest, ChangingSpacingOrTextLaysOutAgain) {
    RefPtr<LabelAtlasExt> label = LabelAtlasExt::create("123", digits_, 20.f, 24.f, '0', 1.f);
    // The new spacing must lay out the existing text without another setString.
    label->setNumberSpacing(0.8f);
    EXPECT_EQ(label->getContentSize().width, 52.f);
    // Empty text has width 0 but keeps the height of a line. The single 9 after it is 20 wide even
    // at spacing 0.8, as it has no neighbour to overlap.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), engine::Size(0.f, 24.f));
    EXPECT_TRUE(label->getQuads().empty());
    label->setString("9");
    EXPECT_EQ(label->getContentSize().width, 20.f);
}

TEST_F(LabelAtlasExtTest, CellsAreInsetAndFractionalSizesKept) {
    RefPtr<LabelAtlasExt> label = LabelAtlasExt::create("27", digits_, 20.f, 24.f, '0', 1.f);
    const auto& q = label->getQuads()[0];
    // The digit 2 spans 40 to 60 of the 200 pixels. The inset is 0.5 % of the cell on each axis:
    // 0.1 pixels across and 0.12 down, which on the single row of 24 pixels gives 0.005 and 0.995.
    EXPECT_FLOAT_EQ(q.left, 40.f / 200.f + 0.1f / 200.f);
    EXPECT_FLOAT_EQ(q.right, 60.f / 200.f - 0.1f / 200.f);
    EXPECT_FLOAT_EQ(q.top, 0.005f);
    EXPECT_FLOAT_EQ(q.bottom, 0.995f);
    EXPECT_FLOAT_EQ(label->getQuads()[1].left, 140.f / 200.f + 0.1f / 200.f);

    // A cell of 20.5 points: positions step by w − o with o = int(0.5 + 20.5 × 0.2) = 4.
    RefPtr<LabelAtlasExt> wide = LabelAtlasExt::create("111", digits_, 20.5f, 24.f, '0', 0.8f);
    // The overlap is a whole number but the cell width is not rounded, so the step is 20.5 − 4 =
    // 16.5.
    EXPECT_EQ(xs(*wide), (std::vector<float>{0.f, 16.5f, 33.f}));
    EXPECT_FLOAT_EQ(wide->getContentSize().width, 3.f * 20.5f - 2.f * 4.f);
}

TEST_F(LabelAtlasExtTest, FailsWithoutASheetAndReadsADescriptionFile) {
    EXPECT_FALSE(LabelAtlasExt::create("1", path("none.png"), 20.f, 24.f, '0', 1.f));
    // The description names its sheet without a folder, so the picture is found beside the
    // description file. Code 48 is the character 0, the same first character the other tests pass
    // directly.
    std::ofstream(path("digits.plist"))
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>textureFilename</key><string>digits.png</string><key>itemWidth</key><integer>20</integer>"
           "<key>itemHeight</key><integer>24</integer><key>firstChar</key><integer>48</integer>"
           "</dict></plist>\n";
    RefPtr<LabelAtlasExt> label = LabelAtlasExt::create("45", path("digits.plist"), 0.8f);
    ASSERT_TRUE(label);
    EXPECT_EQ(xs(*label), (std::vector<float>{0.f, 16.f}));
    EXPECT_FLOAT_EQ(label->getQuads()[1].left, 100.f / 200.f + 0.1f / 200.f);
    // The form without arguments still returns a label, with no sheet needed.
    EXPECT_TRUE(LabelAtlasExt::create());
}

TEST_F(LabelAtlasExtTest, DrawsEachCharacterFromItsCell) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    RefPtr<LabelAtlasExt> label = LabelAtlasExt::create("357", digits_, 20.f, 24.f, '0', 0.8f);
    label->setPosition(100.f, 100.f);
    scene->addChild(label);
    director().runWithScene(scene);
    frames(1);
    const engine::Image frame = backend_->graphics().readPixels();
    // Pixel rows are stored from the top, so y is flipped; four bytes make a pixel and the first
    // is enough for grey.
    auto grey = [&frame](int x, int y) {  // world point, y up
        return frame.pixels[(size_t(frame.height - 1 - y) * frame.width + x) * 4];
    };
    // Characters at 0, 16 and 32, 20 wide: where two overlap the later one shows.
    EXPECT_EQ(grey(105, 112), 3);
    // The 3 covers x 100 to 120 and the 5 covers 116 to 136, so 118 lies in both.
    EXPECT_EQ(grey(118, 112), 5);
    EXPECT_EQ(grey(125, 112), 5);
    EXPECT_EQ(grey(145, 112), 7);
    EXPECT_EQ(grey(150, 112), 7);
}

TEST(ConvertAtlasText, MapsCharactersToSheetCells) {
    struct Case {
        const char* text;
        std::vector<int> cells;
    };
    // Capitals take cells 0 to 25, digits start at 26 and small letters at 36, so Z is 25, 9 is 35
    // and z is 61. An unknown character becomes cell 0, the same as A. Conversion works byte by
    // byte: é is two bytes in UTF-8, so the three visible characters of the fifth case give four
    // cells.
    const Case cases[] = {
        {"12%", {27, 28, 63}}, {"A/b", {0, 72, 37}},  {"Z9z", {25, 35, 61}},
        {":.+", {62, 64, 65}}, {"#-é", {0, 0, 0, 0}}, {"", {}},
    };
    for (const Case& c : cases) {
        const std::string converted = Utility::convertAtlasText(c.text);
        // The whole string is compared by its length, because cell 0 is a zero byte that would end
        // a C string early.
        EXPECT_EQ(std::vector<int>(converted.begin(), converted.end()), c.cells) << c.text;
    }
    EXPECT_EQ(Utility::getInstance(), Utility::getInstance());
    Utility::destroyInstance();
}

TEST_F(LabelAtlasExtTest, ConvertedTextDrawsFromTheCharacterSheetAtCodeZero) {
    // The slash maps to cell 72, so the sheet needs 73 cells. The label's first character is code
    // 0, which makes each converted byte the cell number itself: 1 is cell 27 and starts at pixel
    // 270 of 730.
    const std::string sheet = writePng("chars.png", cellSheet(73, 1, 10, 12));
    RefPtr<LabelAtlasExt> label =
        LabelAtlasExt::create(Utility::convertAtlasText("1/"), sheet, 10.f, 12.f, 0, 1.f);
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->getQuads()[0].left, 270.f / 730.f + 0.05f / 730.f);
    EXPECT_FLOAT_EQ(label->getQuads()[1].left, 720.f / 730.f + 0.05f / 730.f);
}

}  // namespace
}  // namespace fx_test
