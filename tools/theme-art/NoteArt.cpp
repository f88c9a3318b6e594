// Note sheet, note captions, judgement marks, hit explosions, gogo fire and the soul effects.

#include <cmath>
#include <string>

#include "Layout.h"
#include "Output.h"
#include "Palette.h"

namespace art {
namespace {

using namespace layout;
using namespace palette;

// Rim widths shared by heads, roll bands, roll caps and, for the outline, the balloon and potato.
// The white starts 3.5 inside the radius and the face 8 inside it, so changing either one moves
// every joined piece together.
constexpr double kOutline = 3.5;
constexpr double kRing = 4.5;

// A note head: dark outline, white ring, coloured face with a soft shine.
void noteHead(Canvas& c, double cx, double cy, double r, Rgb face) {
    // The three discs are painted from largest to smallest. Each covers the middle of the one
    // before, and only the rims stay visible, so the order matters.
    c.circle(cx, cy, r);
    c.fillStroke(kInk, kInk, 0);
    c.circle(cx, cy, r - kOutline);
    c.fillStroke(kWhite, kWhite, 0);
    c.circle(cx, cy, r - kOutline - kRing);
    c.fillStroke(face, face, 0);
    cairo_t* cr = c.cr();
    // The highlight sits up and to the left of the centre and fades from 55 % white to nothing at
    // 0.7 r. Past that radius the gradient keeps its last, fully transparent colour, so the rest
    // of the face is unchanged.
    cairo_pattern_t* shine =
        cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, 0, cx - r * 0.3, cy - r * 0.35, r * 0.7);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
    // The face circle is traced again to confine the shine. The gradient reaches about 1.16 r from
    // the head's centre at its far side and would otherwise tint the white ring and the outline.
    c.circle(cx, cy, r - kOutline - kRing);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    // Cairo's context holds its own reference to the source, so this releases only the one created
    // here.
    cairo_pattern_destroy(shine);
}

// The band of a roll between x0 and x1, layered like a head so the two join without a seam.
void rollBand(Canvas& c, double x0, double x1, double cy, double r) {
    struct Layer {
        double inset;
        Rgb colour;
    };
    for (Layer l : {Layer{0, kInk}, Layer{kOutline, kWhite}, Layer{kOutline + kRing, kRoll}}) {
        // The layers shrink in height only and all run the full width from x0 to x1, which leaves
        // no rim at either end to break the join. With r = 40 they are 80, 73 and 64 high.
        cairo_rectangle(c.cr(), x0, cy - r + l.inset, x1 - x0, 2 * (r - l.inset));
        c.fillStroke(l.colour, l.colour, 0);
    }
}

// Right end of a roll: band up to the cell centre, then a round cap.
void rollTail(Canvas& c, double cellX, double cy, double r) {
    // The left edge stays flat to meet the band. The cap is centred on the cell's middle, so its
    // tip lies r to the right of that.
    double cx = cellX + kNoteCell / 2.0;
    struct Layer {
        double inset;
        Rgb colour;
    };
    for (Layer l : {Layer{0, kInk}, Layer{kOutline, kWhite}, Layer{kOutline + kRing, kRoll}}) {
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, cellX, cy - r + l.inset);
        cairo_line_to(cr, cx, cy - r + l.inset);
        // With y pointing down, the arc from -90 to 90 degrees runs from the top edge through the
        // right side to the bottom. All layers share this centre, so the rims keep their width
        // around the cap.
        cairo_arc(cr, cx, cy, r - l.inset, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, cellX, cy + r - l.inset);
        cairo_close_path(cr);
        c.fillStroke(l.colour, l.colour, 0);
    }
}

void balloonShape(Canvas& c, double cx, double cy, double r, Rgb colour) {
    cairo_t* cr = c.cr();
    c.setColor(kInk);
    cairo_set_line_width(cr, 3);
    // The string is stroked before the body, which then hides its inner end. With r = 34 it runs
    // from 78 left of the centre to 32 left, 2 inside the balloon's edge.
    cairo_move_to(cr, cx - r - 44, cy);
    cairo_curve_to(cr, cx - r - 20, cy - 10, cx - r - 10, cy + 10, cx - r + 2, cy);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.9);
    c.circle(0, 0, r);
    // Cairo keeps the path in device space, so the circle stays flattened to 90 % after the
    // restore. Stroking under the restored scale keeps the outline equally thick all round.
    cairo_restore(cr);
    c.fillStroke(colour, kInk, kOutline);
    c.circle(cx - r * 0.35, cy - r * 0.35, r * 0.22);
    c.fillStroke(Rgb{0xffffff, 0.7}, kWhite, 0);
}

void potatoShape(Canvas& c, double cx, double cy, double r) {
    c.roundedRect(cx - r, cy - r * 0.8, 2 * r, 1.6 * r, r * 0.5);
    c.fillStroke(shade(kPotato, 0.35), kInk, kOutline);
    cairo_t* cr = c.cr();
    c.setColor(kInk);
    cairo_set_line_width(cr, 2.5);
    // Three upright bars at -0.45 r, 0 and 0.45 r. With r = 34 the box is 54.4 high and the bars
    // 40.8, which leaves 6.8 free above and below them. All three go into one path and are stroked
    // once.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * r * 0.45, cy - r * 0.6);
        cairo_line_to(cr, cx + i * r * 0.45, cy + r * 0.6);
    }
    cairo_stroke(cr);
}

// Draws one row of the sheet: the mark in cell 0, plain heads in 1 to 4, the small roll in 5 to 7,
// the big roll in 8 to 10, then two pairs in 11 to 14. Cells are not clipped, so a shape that
// leaves its cell shows up in the next one.
void drawNoteCells(Canvas& c, int row) {
    const double cy = row * kNoteCell + kNoteCell / 2.0;
    auto centre = [](int cell) { return cell * kNoteCell + kNoteCell / 2.0; };
    // Row 1 is the off-beat bounce: heads squash a little; roll bodies stay put so they still join.
    auto head = [&](int cell, double r, Rgb face) {
        cairo_save(c.cr());
        // The origin moves to the head's centre before scaling, so the squash keeps the head in
        // place. That is why noteHead gets 0, 0 here, and the restore keeps the scale away from
        // later cells.
        cairo_translate(c.cr(), centre(cell), cy);
        if (row == 1) cairo_scale(c.cr(), 1.05, 0.92);
        noteHead(c, 0, 0, r, face);
        cairo_restore(c.cr());
    };

    // Cell 0: the judgement mark, a double ring sized for the big notes.
    cairo_t* cr = c.cr();
    // Both fills are translucent and add up where they overlap: 12 % white between the rings and
    // about 21 % inside the inner one.
    c.circle(centre(0), cy, kBigNoteR - 1);
    c.fillStroke(Rgb{0xffffff, 0.12}, Rgb{0xffffff, 0.85}, 3);
    c.circle(centre(0), cy, kSmallNoteR - 1);
    c.fillStroke(Rgb{0xffffff, 0.10}, Rgb{0xffffff, 0.6}, 2.5);

    head(1, kSmallNoteR, kDon);
    head(2, kSmallNoteR, kKatsu);
    head(3, kBigNoteR, kDon);
    head(4, kBigNoteR, kKatsu);
    for (int big = 0; big < 2; ++big) {
        int first = big ? 8 : 5;
        double r = big ? kBigNoteR : kSmallNoteR;
        // Roll heads call noteHead directly and skip the squash in row 1, since a head at 0.92
        // height would no longer match its band. For the small roll the head is in cell 5, the
        // band fills cell 6 and the tail starts at cell 7.
        noteHead(c, centre(first), cy, r, kRoll);
        rollBand(c, (first + 1) * kNoteCell, (first + 2) * kNoteCell, cy, r);
        rollTail(c, (first + 2) * kNoteCell, cy, r);
    }
    // Balloon and potato: the head in the first cell, their object in the second.
    cairo_save(cr);
    if (row == 1) {
        // Moves to the balloon's centre, scales, and moves back, because balloonShape works in
        // sheet coordinates. Without the two moves the scale would push the whole balloon away
        // from its cell.
        cairo_translate(cr, centre(12), cy);
        cairo_scale(cr, 1.06, 1.06);
        cairo_translate(cr, -centre(12), -cy);
    }
    balloonShape(c, centre(12), cy, 34, kBalloon);
    cairo_restore(cr);
    // Drawn after the balloon so that the head covers the string wherever the two meet.
    head(11, kSmallNoteR, kBalloon);
    // The bounce comes from a larger radius instead of a scale, so the outline and bars keep their
    // line widths while the box grows from 68 to 72 wide.
    potatoShape(c, centre(14), cy, row == 1 ? 36 : 34);
    head(13, kSmallNoteR, kPotato);
}

// The cells drawn go up to 14, so kNoteCols has to be at least 15. Only row 1 is treated as the
// bounce; any further row would repeat row 0.
void drawNoteSheet(Output& out) {
    Canvas c(kNoteCell * kNoteCols, kNoteCell * kNoteRows);
    for (int row = 0; row < kNoteRows; ++row) drawNoteCells(c, row);
    out.theme(c, "play/note.png", "NOTE", kNoteCols, kNoteRows);
}

void drawCaptions(Output& out) {
    // Cells by caption number; 2 is unused.
    const char* words[kCaptionCols] = {"DON", "DO",   "",      "KATSU", "KA",      "DON!",
                                       "KA!", "ROLL", "ROLL!", "",      "BALLOON", "POTATO"};
    Canvas c(kCaptionW * kCaptionCols, kCaptionH);
    TextLook look{17, kWhite, kInk, 2.5};
    for (int i = 0; i < kCaptionCols; ++i) {
        // Skips cells 2 and 9, whose words are empty; cell 9 gets the bar below. The list has 12
        // entries, so a larger kCaptionCols needs more words: missing ones would be null pointers,
        // and this test reads their first character.
        if (words[i][0]) c.text(words[i], i * kCaptionW + kCaptionW / 2.0, kCaptionH / 2.0, look);
    }
    // Roll continuation: a full-width bar so consecutive copies overlap into one line.
    c.roundedRect(9 * kCaptionW, kCaptionH / 2.0 - 3, kCaptionW, 6, 1);
    c.fillStroke(kWhite, kInk, 0);
    // A 2 high shadow that starts exactly where the 6 high white bar ends. It also spans the whole
    // cell, so it continues across copies.
    cairo_rectangle(c.cr(), 9 * kCaptionW, kCaptionH / 2.0 + 3, kCaptionW, 2);
    c.fillStroke(Rgb{0x1d1a2b, 0.8}, kInk, 0);
    out.theme(c, "play/senote.png", "SENOTE", kCaptionCols, 1);
}

void drawJudge(Output& out) {
    Canvas c(kJudgeW * 3, kJudgeH);
    const char* words[3] = {"GREAT", "GOOD", "BAD"};
    Rgb fills[3] = {kGold, kWhite, Rgb{0x9aa3c7}};
    for (int i = 0; i < 3; ++i) {
        // The word and its fill share the index i, so both arrays must stay in the same order as
        // the cells.
        c.text(words[i], i * kJudgeW + kJudgeW / 2.0, kJudgeH / 2.0, TextLook{30, fills[i], kInk, 3.5});
    }
    out.theme(c, "play/judge.png", "JUDGE", 3, 1);
}

// Rows: great, good, great (big note), good (big note).
void drawExplosions(Output& out) {
    const int w = kExplosionCell * kExplosionCols, h = kExplosionCell * kExplosionRows;
    Rgb tints[4] = {kGold, Rgb{0xbfeaff}, kGold, Rgb{0xbfeaff}};
    // Both layers are filled in the same pass on the same grid, so a given row and column is the
    // same moment in each. The tints are looked up by row, which limits kExplosionRows to 4.
    Canvas lower(w, h), upper(w, h);
    for (int row = 0; row < kExplosionRows; ++row) {
        bool big = row >= 2;
        for (int f = 0; f < kExplosionCols; ++f) {
            // Progress from exactly 0 in the first column to exactly 1 in the last; five columns
            // would give 0, 0.25, 0.5, 0.75 and 1. It needs at least two columns, as one would
            // divide by zero.
            double t = f / (kExplosionCols - 1.0);
            double x = f * kExplosionCell, y = row * kExplosionCell;
            double cx = x + kExplosionCell / 2.0, cy = y + kExplosionCell / 2.0;
            double reach = big ? 84 : 70;
            Rgb tint = tints[row];
            // Lower layer: a glowing disc and ring that widen behind the notes.
            lower.clip(x, y, kExplosionCell, kExplosionCell);
            double r = kBigNoteR + (reach - kBigNoteR) * t;
            // The centre fades from 0.85 to nothing while the tinted edge fades only from 0.75 to
            // 0.15, so the disc ends as a hollow halo. The disc itself grows from the big note's
            // radius to the full reach, for small notes too.
            cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r * 0.3, cx, cy, r);
            cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.85 * (1 - t));
            cairo_pattern_add_color_stop_rgba(glow, 1, ((tint.hex >> 16) & 0xff) / 255.0,
                                              ((tint.hex >> 8) & 0xff) / 255.0, (tint.hex & 0xff) / 255.0,
                                              0.75 * (1 - t * 0.8));
            lower.circle(cx, cy, r);
            cairo_set_source(lower.cr(), glow);
            cairo_fill(lower.cr());
            cairo_pattern_destroy(glow);
            lower.circle(cx, cy, r - 3);
            // The ring thins from 10.8 to 1.8 for big notes and from 7.2 to 1.2 for small ones.
            // Starting the factor at 1.2 keeps it above zero in the last frame.
            cairo_set_line_width(lower.cr(), (big ? 9 : 6) * (1.2 - t));
            lower.setColor(Rgb{0xffffff, 1 - t * 0.7});
            cairo_stroke(lower.cr());
            lower.unclip();
            // Upper layer: sparks flying out over the notes.
            upper.clip(x, y, kExplosionCell, kExplosionCell);
            int sparks = big ? 12 : 8;
            for (int s = 0; s < sparks; ++s) {
                // Sparks are spread evenly, 30 degrees apart for big notes and 45 for small ones.
                // Odd rows are turned by 0.2 radians, so good hits do not repeat the spark
                // positions of great hits.
                double angle = s * 2 * M_PI / sparks + (row % 2) * 0.2;
                // Sparks travel from 40 out to 12 short of the reach, which is 58 for small notes
                // and 72 for big ones. Meanwhile they shrink, from 14.3 to 6.5 and from 18.7 to
                // 8.5.
                double d = 40 + (reach - 52) * t;
                double size = (big ? 17 : 13) * (1.1 - t * 0.6);
                upper.star(cx + d * std::cos(angle), cy + d * std::sin(angle), size, size * 0.4, 4);
                upper.fillStroke(Rgb{tint.hex, 1 - t * 0.6}, Rgb{0xffffff, 1 - t * 0.6}, 2);
            }
            upper.unclip();
        }
    }
    out.theme(lower, "play/explosion_lower.png", "EXPLOSION_LOWER (and its GREAT/GOOD/LARGE parts)",
              kExplosionCols, kExplosionRows);
    out.theme(upper, "play/explosion_upper.png", "EXPLOSION_UPPER (and its GREAT/GOOD/LARGE parts)",
              kExplosionCols, kExplosionRows);
}

// A ring of upright flame tongues around the judgement mark; their heights ripple from frame to
// frame so the loop flickers.
void flameTongue(Canvas& c, double x, double base, double width, double height, Rgb colour) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x - width / 2, base);
    // This curve rises from the left foot and bends in to the tip; the next one mirrors it down to
    // the right foot. Y points down, so the tip is at base - height.
    cairo_curve_to(cr, x - width / 2, base - height * 0.5, x - width * 0.1, base - height * 0.7, x,
                   base - height);
    cairo_curve_to(cr, x + width * 0.1, base - height * 0.7, x + width / 2, base - height * 0.5,
                   x + width / 2, base);
    cairo_close_path(cr);
    c.setColor(colour);
    cairo_fill(cr);
}

void drawGogoFire(Output& out) {
    const int frames = kFireCols * kFireRows;
    Canvas c(kFireCell * kFireCols, kFireCell * kFireRows);
    const Rgb layers[3] = {Rgb{0xff4a1f, 0.9}, Rgb{0xffa21f, 0.95}, Rgb{0xffe66b}};
    for (int f = 0; f < frames; ++f) {
        double x0 = (f % kFireCols) * kFireCell, y0 = (f / kFireCols) * kFireCell;
        // The ring's centre is 20 below the middle of the cell, because the tongues only rise from
        // their feet and need the room above.
        double cx = x0 + kFireCell / 2.0, cy = y0 + kFireCell / 2.0 + 20;
        c.clip(x0, y0, kFireCell, kFireCell);
        const int tongues = 16;
        // Back tongues first (upper half of the ring), front ones last, each in three layers.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < tongues; ++i) {
                double angle = i * 2 * M_PI / tongues;
                bool front = std::sin(angle) > 0;
                // Pass 0 takes the tongues with a sine of zero or less, which lie higher in the
                // picture, and pass 1 the others. The front ones thus overlap those behind.
                if (front != (pass == 1)) continue;
                double x = cx + 70 * std::cos(angle), base = cy + 38 * std::sin(angle);
                // The wave swings each height between 50 % and 100 % and completes one full turn
                // over all frames, so the last leads back into the first. The offset of 1.7 per
                // tongue keeps neighbours out of step, and front tongues are cut to 45 %.
                double flicker =
                    (front ? 0.45 : 1.0) * (0.75 + 0.25 * std::sin(f * 2 * M_PI / frames + i * 1.7));
                for (int l = 0; l < 3; ++l) {
                    double scale = 1.0 - l * 0.3;
                    // The layers share a foot and are drawn from large to small at scales 1, 0.7
                    // and 0.4, giving widths of 30, 21 and 12. Before the flicker, height goes
                    // from 50 at the top and bottom of the ring to 90 at its sides.
                    flameTongue(c, x, base, 30 * scale, (70 + 20 * std::cos(angle * 2)) * flicker * scale,
                                layers[l]);
                }
            }
        }
        c.unclip();
    }
    out.theme(c, "play/gogofire.png", "GOGOFIRE", kFireCols, kFireRows);
}

void soulFlame(Canvas& c, double cx, double cy, double s, Rgb fill, Rgb line) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // A drop in two mirrored curves: the tip is s above cy and the round bottom 0.8 s below it.
    // The handles are level at the bottom, so the halves meet there without a corner.
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.2, cx + s * 0.8, cy + s * 0.8, cx, cy + s * 0.8);
    cairo_curve_to(cr, cx - s * 0.8, cy + s * 0.8, cx - s * 0.9, cy - s * 0.2, cx, cy - s);
    cairo_close_path(cr);
    c.fillStroke(fill, line, 3);
}

// Frame 0 unlit; frames 1 … 3 the lit soul flickering.
void drawSoul(Output& out) {
    Canvas c(kSoulCell * kSoulCols, kSoulCell);
    for (int f = 0; f < kSoulCols; ++f) {
        double cx = f * kSoulCell + kSoulCell / 2.0, cy = kSoulCell / 2.0 + 2;
        if (f == 0) {
            soulFlame(c, cx, cy, 26, Rgb{0x5c5a70}, kInk);
            continue;
        }
        // Lit frames grow through 27.5, 29 and 30.5, and the halo behind them strengthens from
        // 0.35 to 0.55. The white core is half as large, sits 6 lower to stay in the belly of the
        // flame, and has a fully transparent outline.
        double s = 26 + f * 1.5;
        c.circle(cx, cy, s + 6);
        c.fillStroke(Rgb{0xffe66b, 0.25 + 0.1 * f}, kInk, 0);
        soulFlame(c, cx, cy, s, kGold, kInk);
        soulFlame(c, cx, cy + 6, s * 0.5, kWhite, Rgb{0xffffff, 0});
    }
    out.theme(c, "play/soul.png", "SOUL", kSoulCols, 1);
}

// Row 0 after a small note reaches the gauge, row 1 after a big one.
void drawSoulExplosion(Output& out) {
    Canvas c(kSoulBurstCell * kSoulBurstCols, kSoulBurstCell * kSoulBurstRows);
    for (int row = 0; row < kSoulBurstRows; ++row) {
        for (int f = 0; f < kSoulBurstCols; ++f) {
            // Samples the middle of each step, so the burst is never at radius 0 or at full reach.
            // Five columns would give 0.1, 0.3, 0.5, 0.7 and 0.9.
            double t = (f + 0.5) / kSoulBurstCols;
            double cx = f * kSoulBurstCell + kSoulBurstCell / 2.0,
                   cy = row * kSoulBurstCell + kSoulBurstCell / 2.0;
            double reach = row ? 64 : 46;
            c.circle(cx, cy, reach * t);
            c.fillStroke(Rgb{0xfff3b0, 0.8 * (1 - t * 0.7)}, Rgb{0xffb01f, 1 - t * 0.6}, 7 * (1.2 - t));
            for (int s = 0; s < 6; ++s) {
                // Six dots 60 degrees apart, turned a little further each frame by adding t. They
                // keep to 80 % of the ring's radius and so follow it outwards.
                double angle = s * M_PI / 3 + t;
                double d = reach * t * 0.8;
                c.circle(cx + d * std::cos(angle), cy + d * std::sin(angle), (row ? 7 : 5) * (1.1 - t));
                c.fillStroke(Rgb{0xffffff, 1 - t * 0.5}, Rgb{0xffb01f, 1 - t * 0.5}, 2);
            }
        }
    }
    out.theme(c, "play/soul_explosion.png", "SOUL_EXPLOSION", kSoulBurstCols, kSoulBurstRows);
}

void drawParticle(Output& out) {
    Canvas c(kParticle, kParticle);
    // The radius stops 1 short of the picture's edge so the points are not cut off.
    c.star(kParticle / 2.0, kParticle / 2.0, kParticle / 2.0 - 1, 3.5, 4);
    c.fillStroke(Rgb{0xffe08a}, kInk, 0);
    c.circle(kParticle / 2.0, kParticle / 2.0, 3);
    c.fillStroke(kWhite, kInk, 0);
    out.theme(c, "play/splash_particle.png", "SPLASH_PARTICLE");
}

}  // namespace

// Each call works on its own canvas, so the order only decides where the pictures stand in the
// output's list.
void drawNoteArt(Output& out) {
    drawNoteSheet(out);
    drawCaptions(out);
    drawJudge(out);
    drawExplosions(out);
    drawGogoFire(out);
    drawSoul(out);
    drawSoulExplosion(out);
    drawParticle(out);
}

}  // namespace art
