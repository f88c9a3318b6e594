// The player character (a round little bird with a headband and two sticks), its balloon poses,
// the running figures, the five dancers and the crowd.

#include <cmath>
#include <string>

#include "Layout.h"
#include "Output.h"
#include "Palette.h"

namespace art {
namespace {

using namespace layout;
using namespace palette;

enum class Eyes { Open, Happy, Sad };

// The defaults describe a calm, upright bird, so `pose` and the balloon sheet set only what
// differs.
struct Pose {
    double squash = 1.0;  // vertical squash of the body
    double lean = 0.0;    // radians
    double lift = 0.0;    // pixels up
    double arms = 0.0;    // 0 sticks down … 1 sticks up
    Eyes eyes = Eyes::Open;
    Rgb body{0xfff2d6};
    Rgb band{0xf2493a};
    bool aura = false;
    bool sweat = false;
};

// Draws a stick 30 pixels long from (x, y). Angle 0 points right and positive angles turn
// downwards, as y grows down. The 7 pixel ink line under the 4 pixel wood line leaves an edge of
// 1.5 on both sides.
void stick(Canvas& c, double x, double y, double angle) {
    cairo_t* cr = c.cr();
    double x1 = x + 30 * std::cos(angle), y1 = y + 30 * std::sin(angle);
    cairo_set_line_width(cr, 7);
    c.setColor(kInk);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    c.setColor(kWood);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    c.circle(x1, y1, 5);
    c.fillStroke(kDon, kInk, 2);
}

// Paints from back to front: glow, sticks, feet, body, then face. (cx, cy + 10) becomes the
// origin, so all later coordinates are relative to the bird and follow its lean and lift. The
// state is saved on entry and restored at the end, leaving the caller's clip and transform as they
// were.
void bird(Canvas& c, double cx, double cy, const Pose& p) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 10 - p.lift);
    cairo_rotate(cr, p.lean);
    if (p.aura) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(0, -8, 20, 0, -8, 52);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.4, 0.8);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.2, 0.0);
        c.circle(0, -8, 52);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    // Sticks behind the body, swinging from down (0) to up (1).
    double a = M_PI * (0.75 - 0.9 * p.arms);
    // At arms 0, `a` is 135 degrees, down and inwards; at arms 1 it is -27 degrees, outwards and
    // slightly up. M_PI - a mirrors the angle for the left stick.
    stick(c, -26, -6, M_PI - a);
    stick(c, 26, -6, a);
    // Feet.
    for (double fx : {-12.0, 12.0}) {
        // The feet start at 24 * squash and the body ends at 28 * squash, so the body, drawn
        // later, overlaps their tops in every pose.
        c.roundedRect(fx - 8, 24 * p.squash, 16, 8, 4);
        c.fillStroke(Rgb{0xffa21f}, kInk, 2.5);
    }
    // Body.
    cairo_save(cr);
    // Widening by 1 / sqrt(squash) makes a flattened body bulge: at 0.9 the radius of 32 becomes
    // about 33.7 across and 28.8 down.
    cairo_scale(cr, 1.0 / std::sqrt(p.squash), p.squash);
    c.circle(0, -4, 32);
    cairo_restore(cr);
    // The path outlives the restore, so the outline is stroked without the scale and keeps an even
    // width.
    c.fillStroke(p.body, kInk, 3.5);
    // Belly patch and the headband, clipped to the body.
    cairo_save(cr);
    cairo_scale(cr, 1.0 / std::sqrt(p.squash), p.squash);
    c.circle(0, 8, 17);
    c.fillStroke(Rgb{0xffffff, 0.8}, kInk, 0);
    // A radius of 30 inside the body's 32 keeps the band from painting over the body's outline.
    c.circle(0, -4, 30);
    cairo_clip(cr);
    cairo_rectangle(cr, -34, -28, 68, 9);
    c.fillStroke(p.band, kInk, 0);
    cairo_restore(cr);
    cairo_restore(cr);
    // The transform is set up afresh for the face, this time squashed only vertically: features
    // sink with the body but do not spread sideways.
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 10 - p.lift);
    cairo_rotate(cr, p.lean);
    cairo_scale(cr, 1.0, p.squash);
    // Headband knot.
    c.circle(30, -24, 5);
    c.fillStroke(p.band, kInk, 2);
    // Face.
    c.setColor(kInk);
    cairo_set_line_width(cr, 3);
    for (double ex : {-11.0, 11.0}) {
        switch (p.eyes) {
            case Eyes::Open:
                c.circle(ex, -8, 3.8);
                c.fillStroke(kInk, kInk, 0);
                break;
            case Eyes::Happy:
                cairo_new_path(cr);
                // With y growing down, 198 to 342 degrees runs over the top, giving an arched,
                // smiling eye.
                cairo_arc(cr, ex, -6, 5, M_PI * 1.1, M_PI * 1.9);
                c.setColor(kInk);
                cairo_stroke(cr);
                break;
            case Eyes::Sad:
                cairo_new_path(cr);
                // Brows slanting down to the outside.
                cairo_move_to(cr, ex - 5, ex < 0 ? -7 : -10);
                cairo_line_to(cr, ex + 5, ex < 0 ? -10 : -7);
                c.setColor(kInk);
                cairo_stroke(cr);
                break;
        }
    }
    // Beak.
    cairo_new_path(cr);
    cairo_move_to(cr, -6, 0);
    cairo_line_to(cr, 6, 0);
    cairo_line_to(cr, 0, p.eyes == Eyes::Sad ? 5 : 8);
    cairo_close_path(cr);
    c.fillStroke(Rgb{0xffa21f}, kInk, 2);
    // Cheeks.
    for (double ex : {-20.0, 20.0}) {
        c.circle(ex, 2, 4.5);
        c.fillStroke(Rgb{0xff7ab8, 0.6}, kInk, 0);
    }
    if (p.sweat) {
        cairo_new_path(cr);
        cairo_move_to(cr, 30, -30);
        // Two mirrored curves leave a point at y -30 and meet at a round bottom at y -14.
        cairo_curve_to(cr, 36, -20, 36, -14, 30, -14);
        cairo_curve_to(cr, 24, -14, 24, -20, 30, -30);
        c.fillStroke(Rgb{0x8fd8ff}, kInk, 2);
    }
    cairo_restore(cr);
}

// Splits the frame number into a row of four and a step within it: frame 17 gives base 16 and step
// 1. Rows can combine looks, since base 16 counts as both soul and gogo.
Pose pose(int frame) {
    Pose p;
    int base = frame / 4 * 4;
    int step = frame % 4;
    bool soul = base == 12 || base == 16;
    bool gogo = base == 4 || base == 16;
    // Set before the gogo part, which then adds its movement but keeps the gold band and the aura
    // when both apply.
    if (soul) {
        p.body = Rgb{0xffe9a8};
        p.band = kGold;
        p.aura = true;
        p.eyes = Eyes::Happy;
    }
    if (gogo) {
        p.band = soul ? kGold : Rgb{0xff7a1f};
        p.eyes = Eyes::Happy;
        const double leans[4] = {-0.18, -0.06, 0.08, 0.18};
        const double arms[4] = {0.6, 0.85, 1.0, 0.75};
        p.lean = leans[step];
        p.arms = arms[step];
        // The hop peaks at step 2, the same step on which the sticks are highest.
        p.lift = step == 2 ? 6 : 2;
        return p;
    }
    switch (base) {
        case 0:
            // Step 0 rests and step 1 crouches a little, so alternating them makes the idle
            // bounce. Steps 2 and 3 share one jumping pose.
            if (step == 0) p.arms = 0.55;
            if (step == 1) {
                p.squash = 0.92;
                p.arms = 0.68;
            }
            if (step >= 2) {
                p.arms = 1.0;
                p.lift = 8;
                p.eyes = Eyes::Happy;
            }
            break;
        case 8:
            p.eyes = Eyes::Sad;
            p.body = Rgb{0xd9e3f2};
            p.band = Rgb{0x7d88a8};
            p.sweat = true;
            // Odd steps sink lower and lean right, even ones lean left, so two frames make a weary
            // wobble.
            p.squash = step % 2 ? 0.9 : 0.96;
            p.lean = step % 2 ? 0.05 : -0.05;
            break;
        default:  // soul, not in gogo time
            p.squash = step % 2 ? 0.92 : 1.0;
            p.arms = step % 2 ? 0.5 : 0.3;
            break;
    }
    return p;
}

// Frames: 0-1 idle, 2 combo, 4-7 gogo, 8-9 miss, 12-13 soul, 16-19 soul in gogo (others unused
// but filled with their row's pose).
void drawPlayer(Output& out) {
    Canvas c(kCharW * kCharCols, kCharH * kCharRows);
    // Frames fill the sheet row by row, from left to right.
    for (int frame = 0; frame < kCharCols * kCharRows; ++frame) {
        double cx = (frame % kCharCols) * kCharW + kCharW / 2.0;
        double cy = (frame / kCharCols) * kCharH + kCharH / 2.0;
        // The glow and raised sticks may reach past the cell; the clip keeps them out of the
        // neighbouring frames.
        c.clip((frame % kCharCols) * kCharW, (frame / kCharCols) * kCharH, kCharW, kCharH);
        bird(c, cx, cy, pose(frame));
        c.unclip();
    }
    out.theme(c, "play/playerchar.png", "PLAYERCHAR", kCharCols, kCharRows);
}

// Frames: 0 holding the balloon, 1 pumping it (bigger), 2 it bursts.
void drawBalloonPlayer(Output& out) {
    Canvas c(kCharW * kBalloonCharCols, kCharH);
    for (int f = 0; f < kBalloonCharCols; ++f) {
        double x = f * kCharW;
        c.clip(x, 0, kCharW, kCharH);
        Pose p;
        // Only frame 1 raises the sticks and squashes the body, so switching between frames 0 and
        // 1 reads as a pumping stroke.
        p.arms = f == 1 ? 0.9 : 0.55;
        p.squash = f == 1 ? 0.92 : 1.0;
        p.eyes = f == 2 ? Eyes::Happy : Eyes::Open;
        bird(c, x + 56, kCharH / 2.0, p);
        // The balloon's centre lies 132 pixels into the cell, to the right of the bird at 56.
        double bx = x + 132, by = 40;
        if (f < 2) {
            double r = f == 1 ? 30 : 25;
            cairo_t* cr = c.cr();
            c.setColor(kInk);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, x + 82, 62);
            // The string ends a little inside the balloon's lower edge, at y 62.5 for radius 25
            // where the edge is at 65. The balloon is drawn afterwards and hides the end.
            cairo_curve_to(cr, x + 100, 80, x + 120, 70, bx, by + r * 0.9);
            cairo_stroke(cr);
            c.circle(bx, by, r);
            c.fillStroke(kBalloon, kInk, 3);
            c.circle(bx - r * 0.35, by - r * 0.35, r * 0.22);
            c.fillStroke(Rgb{0xffffff, 0.7}, kInk, 0);
        } else {
            c.star(bx, by + 4, 40, 18, 10);
            c.fillStroke(kGold, kInk, 3);
            c.text("POP!", bx, by + 4, TextLook{18, kDon, kWhite, 2});
        }
        c.unclip();
    }
    out.theme(c, "play/playerchar_balloon.png", "PLAYERCHAR_BALLOON", kBalloonCharCols, 1);
}

// Row 0 a tired grey runner (after a miss); rows 1 and 2 cheerful red and blue ones.
void drawRunners(Output& out) {
    Canvas c(kRunnerCell * kRunnerCols, kRunnerCell * kRunnerRows);
    cairo_t* cr = c.cr();
    Rgb colours[kRunnerRows] = {Rgb{0x9aa3b8}, kDon, kKatsu};
    for (int row = 0; row < kRunnerRows; ++row) {
        for (int f = 0; f < kRunnerCols; ++f) {
            double cx = f * kRunnerCell + kRunnerCell / 2.0, cy = row * kRunnerCell + 24;
            // A quarter turn per frame, so the sine goes 0, 1, 0, -1 and the stride repeats every
            // four frames.
            double phase = f * M_PI / 2;
            // The tired runner stays at one height; the cheerful ones rise 2 pixels on odd frames.
            double bob = row == 0 ? 3 : 2 * std::abs(std::sin(phase));
            c.setColor(kInk);
            cairo_set_line_width(cr, 4);
            for (int leg = 0; leg < 2; ++leg) {
                // The legs are half a turn apart and so swing in opposite directions: on frame 1 a
                // cheerful runner has them at 0.7 and -0.7 radians.
                double swing = std::sin(phase + leg * M_PI) * (row == 0 ? 0.3 : 0.7);
                cairo_move_to(cr, cx, cy + 10);
                // `swing` is measured from straight down, hence sine for x and cosine for y. The
                // foot stays 14 pixels from the hip.
                cairo_line_to(cr, cx + 14 * std::sin(swing), cy + 10 + 14 * std::cos(swing));
            }
            cairo_stroke(cr);
            c.circle(cx, cy - bob, 15);
            c.fillStroke(colours[row], kInk, 3);
            c.circle(cx, cy - bob, 9);
            c.fillStroke(row == 0 ? Rgb{0xd0d4de} : kCream, kInk, 0);
            double eyeY = cy - bob - (row == 0 ? 0 : 2);
            // Both eyes sit right of the centre, so the runner looks to the right.
            c.circle(cx + 3, eyeY, 1.8);
            c.circle(cx + 8, eyeY, 1.8);
            c.fillStroke(kInk, kInk, 0);
        }
    }
    out.theme(c, "play/runner.png", "RUNNER", kRunnerCols, kRunnerRows);
}

// `accent` colours the belt, the headband and the fan; without a fan the right hand is drawn bare
// like the left.
struct DancerStyle {
    Rgb coat;
    Rgb accent;
    bool fan;
};

// Draws one frame of a dance whose phase makes one full turn over the whole sheet, so the last
// frame leads back into the first. The body sways once per turn, but the absolute value makes it
// hop twice. Parts are painted from back to front: legs, arms, coat, head.
void dancer(Canvas& c, double cx, double cy, const DancerStyle& s, int frame) {
    cairo_t* cr = c.cr();
    double phase = frame * 2 * M_PI / (kDancerCols * kDancerRows);
    double sway = std::sin(phase) * 10;
    double hop = std::abs(std::sin(phase)) * 6;
    double hipY = cy + 30 - hop;
    // Legs.
    c.setColor(kInk);
    cairo_set_line_width(cr, 8);
    cairo_move_to(cr, cx - 10, hipY);
    // The feet stay at cy + 80 while the hips rise, so the legs stretch in a hop. They also slide
    // slightly against the sway, 3 pixels left when it is 10 to the right.
    cairo_line_to(cr, cx - 16 - sway * 0.3, cy + 80);
    cairo_move_to(cr, cx + 10, hipY);
    cairo_line_to(cr, cx + 16 - sway * 0.3, cy + 80);
    cairo_stroke(cr);
    // Arms: each waves on its own beat.
    for (int side = -1; side <= 1; side += 2) {
        // Measured from straight up, with the right arm half a turn behind the left. At a phase of
        // a quarter turn the left arm leans out by 1.3 radians while the right is almost upright,
        // 0.1 past the vertical.
        double angle = -M_PI / 2 + side * (0.6 + 0.7 * std::sin(phase + (side > 0 ? M_PI : 0)));
        // Shoulders and coat follow half the sway and the head all of it, which makes the figure
        // bend.
        double sx = cx + sway * 0.5 + side * 20, sy = cy - 22 - hop;
        double hx = sx + 44 * std::cos(angle), hy = sy + 44 * std::sin(angle);
        cairo_set_line_width(cr, 9);
        c.setColor(kInk);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, hx, hy);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 5);
        c.setColor(s.coat);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, hx, hy);
        cairo_stroke(cr);
        if (s.fan && side > 0) {
            cairo_new_path(cr);
            cairo_move_to(cr, hx, hy);
            // The arc starts with a line from the hand, and closing the path makes a wedge 1.4
            // radians wide around the arm's direction.
            cairo_arc(cr, hx, hy, 22, angle - 0.7, angle + 0.7);
            cairo_close_path(cr);
            c.fillStroke(s.accent, kInk, 2.5);
        } else {
            c.circle(hx, hy, 5);
            c.fillStroke(Rgb{0xffe0c0}, kInk, 2);
        }
    }
    // Coat.
    c.roundedRect(cx - 24 + sway * 0.5, cy - 30 - hop, 48, 66, 12);
    c.fillStroke(s.coat, kInk, 3);
    cairo_rectangle(cr, cx - 24 + sway * 0.5, cy + 8 - hop, 48, 8);
    c.fillStroke(s.accent, kInk, 0);
    // Head with a headband.
    double hx = cx + sway, hy = cy - 54 - hop;
    c.circle(hx, hy, 22);
    c.fillStroke(Rgb{0xffe0c0}, kInk, 3);
    c.roundedRect(hx - 22, hy - 14, 44, 8, 3);
    c.fillStroke(s.accent, kInk, 0);
    c.circle(hx - 7, hy + 2, 2.5);
    c.circle(hx + 7, hy + 2, 2.5);
    c.fillStroke(kInk, kInk, 0);
    cairo_new_path(cr);
    // These angles run through the lower half of the circle, as y grows down, so the mouth smiles.
    cairo_arc(cr, hx, hy + 8, 6, 0.2, M_PI - 0.2);
    c.setColor(kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawDancers(Output& out) {
    const DancerStyle styles[kDancerCount] = {{kDon, kGold, true},
                                              {kKatsu, kWhite, false},
                                              {kMint, kPink, true},
                                              {kPotato, kGold, false},
                                              {Rgb{0xff9d3a}, kKatsu, true}};
    for (int n = 0; n < kDancerCount; ++n) {
        // Each dancer gets a separate sheet; file names and labels count from 1, so n = 0 writes
        // dancer1.png.
        Canvas c(kDancerW * kDancerCols, kDancerH * kDancerRows);
        for (int f = 0; f < kDancerCols * kDancerRows; ++f) {
            double x = (f % kDancerCols) * kDancerW, y = (f / kDancerCols) * kDancerH;
            c.clip(x, y, kDancerW, kDancerH);
            dancer(c, x + kDancerW / 2.0, y + kDancerH / 2.0 - 6, styles[n], f);
            c.unclip();
        }
        std::string name = "dancer/dancer" + std::to_string(n + 1) + ".png";
        out.theme(c, name, "DANCER_" + std::to_string(n + 1) + " frames", kDancerCols, kDancerRows);
    }
}

// The crowd: heads and raised hands in a row, drawn dark so it never competes with the notes.
void drawMob(Output& out) {
    Canvas c(kWidth, kMobH);
    cairo_t* cr = c.cr();
    // The back rank comes first, higher and lighter; the darker front rank then overlaps it.
    for (int rank = 0; rank < 2; ++rank) {
        Rgb fill = rank == 0 ? Rgb{0x4b3d6e} : Rgb{0x2f2748};
        double base = rank == 0 ? 70 : 100;
        for (int i = 0; i < 20; ++i) {
            // The remainders shift each head by a fixed amount, so the crowd looks uneven yet
            // comes out the same on every run. In the back rank, i = 3 gives x = 198 + 8 + 1 = 207
            // and y = 70 + 3 = 73.
            double x = i * 66 + (rank ? 33 : 8) + ((i * 37) % 11);
            double y = base + ((i * 53) % 13);
            c.setColor(fill);
            cairo_set_line_width(cr, 10);
            cairo_move_to(cr, x - 14, y + 14);
            // Hands rise by 0, 6 or 12 extra pixels, and the other hand uses the next step so that
            // a pair never matches.
            cairo_line_to(cr, x - 24, y - 30 - (i % 3) * 6);
            cairo_move_to(cr, x + 14, y + 14);
            cairo_line_to(cr, x + 24, y - 28 - ((i + 1) % 3) * 6);
            cairo_stroke(cr);
            c.circle(x, y, 20);
            c.fillStroke(fill, shade(fill, 0.3), 2);
            // The body ends 16 pixels below the picture whatever y is, so no figure floats above
            // the bottom edge.
            c.roundedRect(x - 30, y + 16, 60, kMobH - y, 18);
            c.fillStroke(fill, shade(fill, 0.3), 2);
        }
    }
    out.theme(c, "play/mob.png", "MOB");
}

}  // namespace

// Every sheet is drawn on a Canvas of its own, so no colour, clip or path carries over from one
// call to the next.
void drawCharacterArt(Output& out) {
    drawPlayer(out);
    drawBalloonPlayer(out);
    drawRunners(out);
    drawDancers(out);
    drawMob(out);
}

}  // namespace art
