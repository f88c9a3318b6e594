// Every part some screen reads has a picture laid out the way its reader cuts it.

#include <cmath>
#include <string>

#include "BuiltInTheme.h"
#include "engine/FileUtils.h"

namespace {

using P = ThemePart;

// Where a part's cell division comes from: its grid, or (for the clear mark, the level star and
// the small result font) its position.
enum class Cells { Grid, Position };

struct Layout {
    ThemePart part;
    Cells from;
    int columns;  // 0: any number
    int rows;     // 0: any number
    int minCells;
};

// Every read part with a picture, with what its reader relies on.
const Layout kReadParts[] = {
    {P::RESULT_BLIND, Cells::Grid, 1, 1, 1},
    {P::RESULT_BG_CLEAR, Cells::Grid, 1, 1, 1},
    {P::RESULT_BG_FAILURE, Cells::Grid, 1, 1, 1},
    {P::RESULT_BOARD_P1, Cells::Grid, 1, 1, 1},
    {P::RESULT_GAUGE_P1, Cells::Grid, 0, 2, 2},  // row 0 empty, row 1 full
    {P::RESULT_MSG_P1, Cells::Grid, 0, 0, 2},    // frame 0 clear, frame 1 failure
    {P::RESULT_EMBLEM_P2, Cells::Grid, 1, 1, 1},
    {P::RESULT_FULLCOMBO_P1, Cells::Grid, 1, 1, 1},
    {P::RESULT_NEWRECORD_P1, Cells::Grid, 1, 1, 1},
    {P::BG, Cells::Grid, 1, 1, 1},
    {P::BG_CLEAR, Cells::Grid, 1, 1, 1},
    {P::BG_HOT, Cells::Grid, 1, 1, 1},
    {P::BG_MISS, Cells::Grid, 1, 1, 1},
    {P::BGSTAGE, Cells::Grid, 1, 1, 1},
    {P::BGSTAGE_CLEAR, Cells::Grid, 1, 1, 1},
    {P::NOTE, Cells::Grid, 0, 2, 30},  // 15 cells and the bounce row
    {P::SENOTE, Cells::Grid, 0, 0, 12},
    {P::SENOTE_HR, Cells::Grid, 1, 1, 1},
    {P::SONGTITLE_HR, Cells::Grid, 1, 1, 1},
    {P::SFIELD, Cells::Grid, 1, 1, 1},
    {P::SFIELD_GOGO, Cells::Grid, 1, 1, 1},
    {P::SFIELD_RED, Cells::Grid, 1, 1, 1},
    {P::SFIELD_BLUE, Cells::Grid, 1, 1, 1},
    {P::SFIELD_YELLOW, Cells::Grid, 1, 1, 1},
    {P::SFIELD_HIT, Cells::Grid, 1, 1, 1},
    {P::MTAIKO, Cells::Grid, 1, 1, 1},
    {P::MTAIKO_RED, Cells::Grid, 1, 1, 1},
    {P::MTAIKO_BLUE, Cells::Grid, 1, 1, 1},
    {P::GOGOFIRE, Cells::Grid, 0, 0, 2},
    {P::JUDGE, Cells::Grid, 0, 0, 3},
    {P::EXPLOSION_UPPER, Cells::Grid, 0, 4, 8},
    {P::EXPLOSION_UPPER_GREAT, Cells::Grid, 0, 4, 8},
    {P::EXPLOSION_UPPER_GREAT_LARGE, Cells::Grid, 0, 4, 8},
    {P::EXPLOSION_UPPER_GOOD, Cells::Grid, 0, 4, 8},
    {P::EXPLOSION_UPPER_GOOD_LARGE, Cells::Grid, 0, 4, 8},
    {P::EXPLOSION_LOWER, Cells::Grid, 0, 4, 8},
    {P::EXPLOSION_LOWER_GREAT, Cells::Grid, 0, 4, 8},
    {P::EXPLOSION_LOWER_GREAT_LARGE, Cells::Grid, 0, 4, 8},
    {P::EXPLOSION_LOWER_GOOD, Cells::Grid, 0, 4, 8},
    {P::EXPLOSION_LOWER_GOOD_LARGE, Cells::Grid, 0, 4, 8},
    {P::NUMBER_SCORE, Cells::Grid, 0, 0, 73},  // always converted: the character sheet
    {P::NUMBER_ADDSCORE, Cells::Grid, 0, 0, 73},
    {P::NUMBER_COMBO, Cells::Grid, 10, 1, 10},  // always drawn from "0": a digit strip
    {P::NUMBER_COMBO_LARGE, Cells::Grid, 10, 1, 10},
    {P::BALLOON_ROLL, Cells::Grid, 1, 1, 1},
    {P::NUMBER_ROLL, Cells::Grid, 0, 0, 10},
    {P::BALLOON_BURST, Cells::Grid, 1, 1, 1},
    {P::NUMBER_BURST, Cells::Grid, 0, 0, 10},
    {P::BALLOON_POTATO, Cells::Grid, 1, 1, 1},
    {P::NUMBER_POTATO, Cells::Grid, 0, 0, 10},
    {P::BALLOON_COMBO, Cells::Grid, 1, 1, 1},
    {P::NUMBER_COMBO_BALLOON, Cells::Grid, 0, 0, 10},
    {P::COURSESYMBOL_EASY, Cells::Grid, 0, 0, 2},  // frame 1 is the hit flash
    {P::COURSESYMBOL_NORMAL, Cells::Grid, 0, 0, 2},
    {P::COURSESYMBOL_HARD, Cells::Grid, 0, 0, 2},
    {P::COURSESYMBOL_ONI, Cells::Grid, 0, 0, 2},
    {P::RUNNER, Cells::Grid, 0, 0, 2},
    {P::MOB, Cells::Grid, 1, 1, 1},
    {P::NORMAGAUGE, Cells::Grid, 0, 4, 4},
    {P::SOUL, Cells::Grid, 0, 0, 2},
    {P::SOUL_EXPLOSION, Cells::Grid, 0, 2, 2},
    {P::SPLASH_PARTICLE, Cells::Grid, 1, 1, 1},
    {P::PLAYERCHAR, Cells::Grid, 0, 0, 20},  // frames up to 19 (soul in gogo time)
    {P::PLAYERCHAR_BALLOON, Cells::Grid, 0, 0, 3},
    {P::FONT_S, Cells::Position, 0, 0, 10},
    {P::SONGSELECT_BG, Cells::Grid, 1, 1, 1},
    {P::SONGSELECT_STAR, Cells::Position, 2, 1, 2},  // unlit, lit
    {P::CLEARMARK, Cells::Position, 5, 1, 5},        // one per crown 0 … 4
};

std::string nameOf(ThemePart part) {
    return std::string(kThemePartNames[static_cast<int>(part)]);
}

}  // namespace

TEST_F(BuiltInThemeTest, ReadsWithoutProblems) {
    ASSERT_TRUE(parsed);
    EXPECT_EQ(theme->resolution.width, 1280.f);
    EXPECT_EQ(theme->resolution.height, 720.f);
    for (const ThemeProblem& p : problems) ADD_FAILURE() << p.themeFile << ":" << p.line << " " << p.name;
}

TEST_F(BuiltInThemeTest, EveryReadPartPictureLoadsAndDividesByItsCells) {
    ASSERT_TRUE(parsed);
    for (const Layout& expect : kReadParts) {
        SCOPED_TRACE(nameOf(expect.part));
        const ImageParts& part = theme->part(expect.part);
        ASSERT_FALSE(part.file.empty());
        engine::Image image;
        ASSERT_TRUE(decode(part.file, image));
        ASSERT_GT(image.width, 0);
        ASSERT_GT(image.height, 0);
        engine::Vec2 cells =
            expect.from == Cells::Grid ? engine::Vec2{part.grid.width, part.grid.height} : part.position;
        int columns = static_cast<int>(cells.x), rows = static_cast<int>(cells.y);
        ASSERT_GE(columns, 1);
        ASSERT_GE(rows, 1);
        EXPECT_EQ(cells.x, float(columns)) << "whole columns";
        EXPECT_EQ(cells.y, float(rows)) << "whole rows";
        EXPECT_EQ(image.width % columns, 0) << image.width << " px in " << columns << " columns";
        EXPECT_EQ(image.height % rows, 0) << image.height << " px in " << rows << " rows";
        if (expect.columns) {
            EXPECT_EQ(columns, expect.columns);
        }
        if (expect.rows) {
            EXPECT_EQ(rows, expect.rows);
        }
        EXPECT_GE(columns * rows, expect.minCells);
    }
}

TEST_F(BuiltInThemeTest, ScoreSheetsAreConvertedAndCountsArePlainDigits) {
    ASSERT_TRUE(parsed);
    auto cells = [&](ThemePart p) {
        return int(theme->part(p).grid.width) * int(theme->part(p).grid.height);
    };
    // Screens convert the text whenever a sheet is not exactly ten cells.
    EXPECT_EQ(cells(P::NUMBER_SCORE), 73);
    EXPECT_EQ(cells(P::NUMBER_ADDSCORE), 73);
    for (ThemePart p :
         {P::NUMBER_ROLL, P::NUMBER_BURST, P::NUMBER_POTATO, P::NUMBER_COMBO_BALLOON, P::FONT_S})
        EXPECT_EQ(cells(p), 10) << nameOf(p);
    // The result counts take their cell division from the position of "FONT_S".
    EXPECT_EQ(theme->part(P::FONT_S).position.x * theme->part(P::FONT_S).position.y, 10.f);
}

TEST_F(BuiltInThemeTest, GaugeCellsSplitIntoWholeTiles) {
    ASSERT_TRUE(parsed);
    // Both gauges cut each cell into six tiles; whole tiles keep the pieces on pixel columns.
    engine::Image image;
    const ImageParts& gauge = theme->part(P::NORMAGAUGE);
    ASSERT_TRUE(decode(gauge.file, image));
    int cellWidth = image.width / int(gauge.grid.width);
    EXPECT_EQ(cellWidth % 6, 0);
    EXPECT_GE(gauge.size.width, 6.f * (cellWidth / 6)) << "a bar of at least one cell";
    const ImageParts& result = theme->part(P::RESULT_GAUGE_P1);
    ASSERT_TRUE(decode(result.file, image));
    EXPECT_EQ(image.width % 6, 0);
    EXPECT_GE(result.size.width, image.width / 6.f);
}

TEST_F(BuiltInThemeTest, ExplosionSheetsShareTheUpperColumnCount) {
    ASSERT_TRUE(parsed);
    // A big note's second hit shifts the held upper explosion by two rows of "EXPLOSION_UPPER".
    float columns = theme->part(P::EXPLOSION_UPPER).grid.width;
    for (int i = static_cast<int>(P::EXPLOSION_UPPER); i <= static_cast<int>(P::EXPLOSION_LOWER_GOOD_LARGE);
         ++i) {
        EXPECT_EQ(theme->parts[i].grid.width, columns) << kThemePartNames[i];
        EXPECT_GT(theme->parts[i].animInterval, 0) << kThemePartNames[i];
    }
    for (ThemePart p : {P::RUNNER, P::SOUL, P::SOUL_EXPLOSION, P::GOGOFIRE})
        EXPECT_GT(theme->part(p).animInterval, 0) << nameOf(p);
}

TEST_F(BuiltInThemeTest, PartsAreDrawnInTheirOwnColours) {
    ASSERT_TRUE(parsed);
    // The score digits take colour and opacity from the part, the gains their colour.
    for (ThemePart p : {P::NUMBER_SCORE, P::NUMBER_ADDSCORE, P::NUMBER_COMBO, P::NUMBER_COMBO_LARGE}) {
        const engine::Color4B c = theme->part(p).color;
        EXPECT_GT(int(c.r) + c.g + c.b, 0) << nameOf(p) << " would be tinted black";
        EXPECT_EQ(c.a, 255) << nameOf(p);
    }
}

TEST_F(BuiltInThemeTest, PlacesLieInsideTheDesign) {
    ASSERT_TRUE(parsed);
    const ThemePart placed[] = {P::RESULT_BOARD_P1,
                                P::RESULT_GAUGE_P1,
                                P::RESULT_EMBLEM_P2,
                                P::RESULT_SCORE_P1,
                                P::RESULT_MAXCOMBO_P1,
                                P::RESULT_GREAT_P1,
                                P::RESULT_GOOD_P1,
                                P::RESULT_BAD_P1,
                                P::RESULT_ROLL_P1,
                                P::RESULT_RATE_P1,
                                P::RESULT_FULLCOMBO_P1,
                                P::RESULT_NEWRECORD_P1,
                                P::BGSTAGE,
                                P::SENOTE_HR,
                                P::SONGTITLE_HR,
                                P::SFIELD,
                                P::MTAIKO,
                                P::NUMBER_SCORE,
                                P::NUMBER_ADDSCORE,
                                P::BALLOON_ROLL,
                                P::NUMBER_ROLL,
                                P::BALLOON_BURST,
                                P::NUMBER_BURST,
                                P::BALLOON_POTATO,
                                P::NUMBER_POTATO,
                                P::BALLOON_COMBO,
                                P::NUMBER_COMBO_BALLOON,
                                P::COURSESYMBOL,
                                P::NORMAGAUGE,
                                P::PLAYERCHAR,
                                P::PLAYERCHAR_BALLOON,
                                P::DANCER_1,
                                P::DANCER_2,
                                P::DANCER_3,
                                P::DANCER_4,
                                P::DANCER_5};
    for (ThemePart p : placed) {
        engine::Vec2 at = theme->part(p).position;
        EXPECT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720)
            << nameOf(p) << " at " << at.x << ", " << at.y;
    }
    // The judgement mark stands on the lane, inside its left half.
    const ImageParts& lane = theme->part(P::SFIELD);
    float judgeX = lane.position.x - lane.size.width / 2 + theme->targetArea;
    EXPECT_GT(theme->targetArea, 0);
    EXPECT_LT(judgeX, lane.position.x);
    // The bar line is as tall as the lane it crosses.
    EXPECT_GT(theme->part(P::BARLINE).size.width, 0.f);
    engine::Image barline;
    ASSERT_TRUE(decode("barline.png", barline));
    EXPECT_GE(float(barline.height), lane.size.height);
    EXPECT_GE(float(barline.width), theme->part(P::BARLINE).size.width);
}

TEST_F(BuiltInThemeTest, TitleFontsAreShipped) {
    ASSERT_TRUE(parsed);
    for (int i : {0, 1}) {
        const FontParts& font = theme->fonts[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(font.defined);
        EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(font.file)) << font.file;
        EXPECT_GT(font.fontSize, 0.f);
        EXPECT_GT(font.position.y, 0.f);
    }
}

// The background layers are rows of copies of one picture: its right edge must run on into its
// left edge. A seam shows as a jump between the last and first columns that is far larger than
// the usual step between neighbouring columns.
TEST_F(BuiltInThemeTest, BackgroundLayersTileWithoutSeams) {
    ASSERT_TRUE(parsed);
    for (ThemePart p : {P::BG, P::BG_MISS, P::BG_CLEAR, P::BG_HOT}) {
        SCOPED_TRACE(nameOf(p));
        engine::Image image;
        ASSERT_TRUE(decode(theme->part(p).file, image));
        ASSERT_GT(image.width, 2);
        auto columnStep = [&](int a, int b) {
            double sum = 0;
            for (int y = 0; y < image.height; ++y) {
                for (int ch = 0; ch < 4; ++ch) {
                    sum += std::abs(int(image.pixels[(size_t(y) * image.width + a) * 4 + ch]) -
                                    int(image.pixels[(size_t(y) * image.width + b) * 4 + ch]));
                }
            }
            return sum / image.height;
        };
        double usual = 0;
        for (int x = 1; x < image.width; ++x) usual = std::max(usual, columnStep(x - 1, x));
        EXPECT_LE(columnStep(image.width - 1, 0), usual + 1.0);
    }
}
