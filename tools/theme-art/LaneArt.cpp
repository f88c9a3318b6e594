// Title and caption strips, the note lane with its flashes, the lane drum, the soul gauge, the
// course symbols and the count bubbles of the play screen.

#include <cmath>
#include <string>

#include "Bar.h"
#include "Layout.h"
#include "Output.h"
#include "Palette.h"

namespace art {
namespace {

using namespace layout;
using namespace palette;

// Fills the path already in the canvas, so the caller adds its shape first; cairo_fill then clears
// that path and the next shape starts empty. x0 and x1 place the two colours, not the edges of the
// fill: left of x0 and right of x1 cairo goes on with the end colour.
void horizontalGradient(Canvas& c, double x0, double x1, Rgb from, Rgb to) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    for (auto [offset, col] : {std::pair{0.0, from}, std::pair{1.0, to}}) {
        cairo_pattern_add_color_stop_rgba(p, offset, ((col.hex >> 16) & 0xff) / 255.0,
                                          ((col.hex >> 8) & 0xff) / 255.0, (col.hex & 0xff) / 255.0, col.a);
    }
    // The context takes its own reference to the pattern here, which is why ours can be dropped
    // right after the fill.
    cairo_set_source(c.cr(), p);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
}

void drawStrips(Output& out) {
    {
        Canvas c(kWidth, kTitleH);
        cairo_rectangle(c.cr(), 0, 0, kWidth, kTitleH);
        horizontalGradient(c, 0, kWidth, Rgb{0x1d1a2b, 0.0}, Rgb{0x1d1a2b, 0.85});
        // A gold line along the bottom three pixels, y 41 to 44, fading in from the left together
        // with the dark strip above it.
        cairo_rectangle(c.cr(), 0, kTitleH - 3, kWidth, 3);
        horizontalGradient(c, 0, kWidth, Rgb{0xffd84a, 0.0}, Rgb{0xffd84a, 1.0});
        out.theme(c, "play/songtitle_hr.png", "SONGTITLE_HR");
    }
    {
        Canvas c(kLaneW, kCaptionStripH);
        c.roundedRect(0, 0, kLaneW, kCaptionStripH, 6);
        c.fillStroke(Rgb{0x1d1a2b, 0.82}, kInk, 0);
        cairo_rectangle(c.cr(), 0, 0, kLaneW, 2);
        c.fillStroke(kLaneEdge, kInk, 0);
        out.theme(c, "play/senote_hr.png", "SENOTE_HR");
    }
}

// Base layer of the plain, gogo and branch lanes, painted back to front: body over the full size,
// then the edge bars, then the highlight. Callers add their own pattern afterwards so that it lies
// on top.
void laneBody(Canvas& c, Rgb body, Rgb edge) {
    cairo_rectangle(c.cr(), 0, 0, kLaneW, kLaneH);
    c.fillStroke(body, body, 0);
    // The bars cover y 0 to 6 and 124 to 130. Both list entries have to be double, or the loop's
    // list has no single element type and does not compile.
    for (double y : {0.0, kLaneH - 6.0}) {
        cairo_rectangle(c.cr(), 0, y, kLaneW, 6);
        c.fillStroke(edge, edge, 0);
    }
    // A lighter zone behind the judgement mark.
    cairo_rectangle(c.cr(), 0, 6, kTargetArea * 2, kLaneH - 12);
    // White fades from 0.12 at the left end to nothing at x 220, so at the judgement mark (x 110)
    // it is down to 0.06.
    horizontalGradient(c, 0, kTargetArea * 2, Rgb{0xffffff, 0.12}, Rgb{0xffffff, 0.0});
}

void drawLane(Output& out) {
    {
        Canvas c(kLaneW, kLaneH);
        laneBody(c, kLane, kLaneEdge);
        out.theme(c, "play/sfield.png", "SFIELD");
    }
    {
        Canvas c(kLaneW, kLaneH);
        laneBody(c, Rgb{0x6b1f2a, 0.95}, Rgb{0xff8a3a});
        cairo_t* cr = c.cr();
        // The flames stand on the top of the lower edge bar (y 124) and reach up to y 46. They
        // start 48 apart from x 10, and the row runs past the lane's 1080 so that no gap is left
        // at the right end.
        for (int i = 0; i < 24; ++i) {
            double x = i * 48.0 + 10;
            cairo_move_to(cr, x, kLaneH - 6);
            cairo_curve_to(cr, x + 20, kLaneH - 40, x - 10, kLaneH - 60, x + 14, kLaneH - 84);
            cairo_curve_to(cr, x + 30, kLaneH - 50, x + 44, kLaneH - 30, x + 30, kLaneH - 6);
            cairo_close_path(cr);
        }
        // The loop only collects outlines. Filling them together applies the 0.25 alpha once, even
        // where neighbouring flames might touch.
        c.setColor(Rgb{0xff8a3a, 0.25});
        cairo_fill(cr);
        out.theme(c, "play/sfield_gogo.png", "SFIELD_GOGO");
    }
    // The branch lanes: each its own colour, and chevrons that rise with the level.
    struct BranchLane {
        const char* file;
        const char* label;
        Rgb body;
        Rgb edge;
        int chevrons;
    };
    for (BranchLane b :
         {BranchLane{"play/branch_normal.png", "BRANCH_NORMAL", Rgb{0x2c2b3d, 0.0}, kLaneEdge, 0},
          BranchLane{"play/branch_expert.png", "BRANCH_EXPERT", Rgb{0x1f4a5c, 0.95}, Rgb{0x4fd1e8}, 1},
          BranchLane{"play/branch_master.png", "BRANCH_MASTER", Rgb{0x52235e, 0.95}, Rgb{0xe07cff}, 2}}) {
        Canvas c(kLaneW, kLaneH);
        // The body of BRANCH_NORMAL has alpha 0, so its fill adds nothing and just the edge bars
        // and the highlight get drawn.
        laneBody(c, b.body, b.edge);
        cairo_t* cr = c.cr();
        for (int i = 0; i < 9; ++i) {
            for (int k = 0; k < b.chevrons; ++k) {
                // The first chevron starts at x 260, 40 past the highlight. Groups are 100 apart
                // and the second chevron of a group sits 22 further right, exactly the width of
                // one, so the two never overlap.
                const double x = kTargetArea * 2 + 40 + i * 100.0 + k * 22.0;
                cairo_move_to(cr, x, kLaneH - 30);
                cairo_line_to(cr, x + 14, kLaneH / 2.0);
                cairo_line_to(cr, x, 30);
                cairo_line_to(cr, x + 8, 30);
                cairo_line_to(cr, x + 22, kLaneH / 2.0);
                cairo_line_to(cr, x + 8, kLaneH - 30);
                cairo_close_path(cr);
            }
        }
        c.setColor(Rgb{b.edge.hex, 0.16});
        // With no chevrons the path is empty here, because laneBody ended with a fill, and this
        // paints nothing.
        cairo_fill(cr);
        out.theme(c, b.file, b.label);
    }
    struct Flash {
        const char* file;
        const char* label;
        Rgb colour;
    };
    for (Flash f : {Flash{"play/sfield_red.png", "SFIELD_RED", kDon},
                    Flash{"play/sfield_blue.png", "SFIELD_BLUE", kKatsu},
                    Flash{"play/sfield_yellow.png", "SFIELD_YELLOW", kRoll}}) {
        Canvas c(kLaneW, kLaneH);
        // The flashes leave the 6-pixel edge bars uncovered, so laid over a lane of the same size
        // they tint its body only.
        cairo_rectangle(c.cr(), 0, 6, kLaneW, kLaneH - 12);
        // The colour is gone at x 648; the rest of the rectangle takes the transparent end colour.
        horizontalGradient(c, 0, kLaneW * 0.6, Rgb{f.colour.hex, 0.7}, Rgb{f.colour.hex, 0.0});
        out.theme(c, f.file, f.label);
    }
    {
        Canvas c(kLaneW, kLaneH);
        cairo_pattern_t* p =
            cairo_pattern_create_radial(kTargetArea, kLaneH / 2.0, 10, kTargetArea, kLaneH / 2.0, 110);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.4, 0.0);
        // The rectangle can span the whole lane because the glow is fully transparent beyond
        // radius 110, that is from x 220 on. Above and below, the rectangle cuts it 59 pixels from
        // the centre, where it is still about half as strong as in the middle.
        cairo_rectangle(c.cr(), 0, 6, kLaneW, kLaneH - 12);
        cairo_set_source(c.cr(), p);
        cairo_fill(c.cr());
        cairo_pattern_destroy(p);
        out.theme(c, "play/sfield_hit.png", "SFIELD_HIT");
    }
}

// The lane drum: a panel with the drum's face (don) inside its rim (katsu). The flash pictures
// share its size so their opaque areas sit exactly on the face and on the rim.
constexpr double kDrumCx = kDrumW / 2.0, kDrumCy = kDrumH / 2.0;
// The widest shape built from these is the rim disc, 58 plus half its 3-pixel outline, so 59.5 of
// the 65 available from the centre to the top. A larger kRimR soon gets cut off by the picture's
// edge.
constexpr double kFaceR = 44, kRimR = 56;

void drawDrum(Output& out) {
    {
        Canvas c(kDrumW, kDrumH);
        c.roundedRect(0, 0, kDrumW, kDrumH, 10);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kDrumH);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.24, 0.23, 0.34);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.13, 0.12, 0.2);
        cairo_set_source(c.cr(), p);
        cairo_fill(c.cr());
        cairo_pattern_destroy(p);
        // The discs go from large to small, each leaving a ring of the one before: red outside 52,
        // wood from 52 to 44, cream inside.
        c.circle(kDrumCx, kDrumCy, kRimR + 2);
        c.fillStroke(Rgb{0x8e2c24}, kInk, 3);
        c.circle(kDrumCx, kDrumCy, kRimR - 4);
        c.fillStroke(kWood, kInk, 2);
        c.circle(kDrumCx, kDrumCy, kFaceR);
        c.fillStroke(kCream, kInk, 3);
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            // The studs sit at radius 55, in the middle of the red ring, 45 degrees apart starting
            // at the right: the first is at (155, 65).
            c.circle(kDrumCx + (kRimR - 1) * std::cos(a), kDrumCy + (kRimR - 1) * std::sin(a), 2.5);
            c.fillStroke(kGold, kInk, 0);
        }
        out.theme(c, "play/mtaiko.png", "MTAIKO");
    }
    {
        Canvas c(kDrumW, kDrumH);
        c.circle(kDrumCx, kDrumCy, kFaceR);
        c.fillStroke(Rgb{kDon.hex, 0.85}, kInk, 0);
        out.theme(c, "play/mtaiko_red.png", "MTAIKO_RED");
    }
    {
        Canvas c(kDrumW, kDrumH);
        c.circle(kDrumCx, kDrumCy, kRimR + 3);
        c.circle(kDrumCx, kDrumCy, kFaceR + 1);
        // Both circles are in one path. Under the even-odd rule a point at radius 50 lies in one
        // circle and is painted, while a point at radius 20 lies in both and stays clear. The rule
        // is read when filling, so it must be set before fillStroke.
        cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
        c.fillStroke(Rgb{kKatsu.hex, 0.9}, kInk, 0);
        out.theme(c, "play/mtaiko_blue.png", "MTAIKO_BLUE");
    }
}

// Soul gauge: 6 columns x 4 rows of cells, each cell six tiles (start, middle and end below the
// clear line, then above it). Row 0 empty, row 1 filling, row 2 cleared, row 3 the soul-full
// rainbow whose columns are its six phases; column 5 of rows 1 and 2 is the flash.
Rgb rainbow(int i) {
    // The array takes its length from kGaugeCols, so raising that without adding hues would give
    // black columns.
    const Rgb hues[kGaugeCols] = {Rgb{0xff4d4d}, Rgb{0xffa43a}, Rgb{0xffe04a},
                                  Rgb{0x5ee06a}, Rgb{0x4ab8ff}, Rgb{0xb07bff}};
    // Wraps in both directions: 7 gives 1, and -1 gives 5, since % alone keeps the minus sign.
    return hues[((i % kGaugeCols) + kGaugeCols) % kGaugeCols];
}

// Picks the colours below and above the clear line for one cell. The last column counts as the
// flash only in rows 1 and 2; row 0 ignores it and row 3 uses it as the sixth hue. The other
// columns of rows 0 to 2 come out identical.
void gaugeCell(Canvas& c, int col, int row) {
    bool flash = col == kGaugeCols - 1;
    Rgb lower, upper;
    switch (row) {
        case 0:
            lower = Rgb{0x4a4458};
            upper = Rgb{0x5d5540};
            break;
        case 1:
            lower = upper = flash ? Rgb{0xff9a8a} : kDon;
            break;
        case 2:
            lower = flash ? Rgb{0xff9a8a} : kDon;
            upper = flash ? Rgb{0xfff0a0} : kGold;
            break;
        default:
            lower = upper = rainbow(col);
            break;
    }
    // Six tiles of 20 fill the 120-wide cell. Column 5 of row 2 starts at (600, 72).
    barCell(c, col * kGaugeCellW, row * kGaugeCellH, kGaugeCellW / 6.0, kGaugeCellH, lower, upper);
}

void drawGauge(Output& out) {
    Canvas c(kGaugeCellW * kGaugeCols, kGaugeCellH * kGaugeRows);
    for (int row = 0; row < kGaugeRows; ++row) {
        for (int col = 0; col < kGaugeCols; ++col) gaugeCell(c, col, row);
    }
    // The column and row counts are recorded with the picture and have to match the grid drawn
    // above.
    out.theme(c, "play/normagauge.png", "NORMAGAUGE", kGaugeCols, kGaugeRows);
}

void drawCourseSymbols(Output& out) {
    // `word` is the text painted on the symbol and is independent of the file and part names, as
    // EXTREME in the oni picture shows.
    struct Course {
        const char* file;
        const char* label;
        const char* word;
        Rgb colour;
    };
    for (Course k : {Course{"play/course_easy.png", "COURSESYMBOL_EASY", "EASY", Rgb{0xff9d3a}},
                     Course{"play/course_normal.png", "COURSESYMBOL_NORMAL", "NORMAL", Rgb{0x6fcf4a}},
                     Course{"play/course_hard.png", "COURSESYMBOL_HARD", "HARD", Rgb{0x3a9cf2}},
                     Course{"play/course_oni.png", "COURSESYMBOL_ONI", "EXTREME", Rgb{0xe8407a}}}) {
        Canvas c(kCourseW * 2, kCourseH);
        // Two frames side by side: the plain one, then a lighter one with a white outline.
        for (int f = 0; f < 2; ++f) {
            Rgb fill = f ? shade(k.colour, 0.45) : k.colour;
            // The inset of 3 leaves room for the half of the outline that falls outside the path
            // (1.5), so 3 clear pixels remain between the frames.
            c.roundedRect(f * kCourseW + 3, 3, kCourseW - 6, kCourseH - 6, 14);
            c.fillStroke(fill, f ? kWhite : kInk, 3);
            c.text(k.word, f * kCourseW + kCourseW / 2.0, kCourseH / 2.0, TextLook{19, kWhite, kInk, 2.5});
        }
        out.theme(c, k.file, k.label, 2, 1);
    }
}

// Count bubbles beside the player character; the tail points left at it.
void drawBubbles(Output& out) {
    struct Bubble {
        const char* file;
        const char* label;
        const char* word;
        Rgb colour;
    };
    for (Bubble b : {Bubble{"play/balloon_roll.png", "BALLOON_ROLL", "HITS", kRoll},
                     Bubble{"play/balloon_burst.png", "BALLOON_BURST", "TO GO", kBalloon},
                     Bubble{"play/balloon_potato.png", "BALLOON_POTATO", "TO GO", kPotato},
                     Bubble{"play/balloon_combo.png", "BALLOON_COMBO", "COMBO", kMint}}) {
        Canvas c(kBubbleW, kBubbleH);
        cairo_t* cr = c.cr();
        // Tail first, then the body over its base.
        cairo_move_to(cr, 3, kBubbleH / 2.0 + 12);
        cairo_line_to(cr, 30, kBubbleH / 2.0 - 6);
        cairo_line_to(cr, 30, kBubbleH / 2.0 + 20);
        cairo_close_path(cr);
        c.fillStroke(kCream, kInk, 3.5);
        c.roundedRect(18, 4, kBubbleW - 22, kBubbleH - 8, 22);
        c.fillStroke(kCream, kInk, 3.5);
        // The body's left outline, around x 18, runs across the tail. This cream patch without an
        // outline opens it so both read as one shape, and so it has to follow the body.
        cairo_move_to(cr, 16, kBubbleH / 2.0 - 3);
        cairo_line_to(cr, 26, kBubbleH / 2.0 - 3);
        cairo_line_to(cr, 26, kBubbleH / 2.0 + 15);
        cairo_line_to(cr, 16, kBubbleH / 2.0 + 10);
        cairo_close_path(cr);
        c.fillStroke(kCream, kInk, 0);
        // The coloured band takes y 10 to 26, with the word centred on it at y 18; the cream below
        // stays empty.
        c.roundedRect(24, 10, kBubbleW - 34, 16, 8);
        c.fillStroke(b.colour, kInk, 0);
        c.text(b.word, kBubbleW / 2.0 + 9, 18, TextLook{13, kWhite, kInk, 1.5});
        out.theme(c, b.file, b.label);
    }
}

}  // namespace

// Each helper makes its own canvases and shares nothing but `out`, so their order affects only the
// order in which pictures are saved and recorded.
void drawLaneArt(Output& out) {
    drawStrips(out);
    drawLane(out);
    drawDrum(out);
    drawGauge(out);
    drawCourseSymbols(out);
    drawBubbles(out);
}

}  // namespace art
