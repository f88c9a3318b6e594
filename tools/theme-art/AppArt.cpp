// The application's own pictures: the on-screen drum in four sizes, the bar line, the dialog
// frame, the button symbols, the two share symbols and the slider.

#include <cmath>
#include <string>

#include "Output.h"
#include "Palette.h"

namespace art {
namespace {

using namespace palette;

// The touch test reads the half-ellipse standing on the bottom edge (semi-axes w/2 and h) as the
// face and everything else as the rim, so the face fills exactly that half-ellipse and the rim
// colour fills the two upper corners.
void drawTouchDrum(Output& out, int index, int w) {
    const int h = w / 2;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double cx = w / 2.0, cy = h;
    // Rim: the whole picture as a panel with rounded top corners.
    c.roundedRect(0, 0, w, h + 40, 36);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(wood, 0, 0.26, 0.55, 0.85);
    cairo_pattern_add_color_stop_rgb(wood, 1, 0.12, 0.32, 0.6);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    c.roundedRect(3, 3, w - 6, h + 40, 34);
    c.setColor(Rgb{0xffffff, 0.5});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Face: the half-ellipse itself.
    auto halfEllipse = [&](double inset) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, w / 2.0 - inset, h - inset);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
    halfEllipse(0);
    c.fillStroke(Rgb{0x8e2c24}, kInk, 0);
    double ring = w * 0.035;
    halfEllipse(ring);
    cairo_pattern_t* skin = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w / 2.0);
    cairo_pattern_add_color_stop_rgb(skin, 0, 1.0, 0.97, 0.9);
    cairo_pattern_add_color_stop_rgb(skin, 1, 0.96, 0.88, 0.74);
    cairo_set_source(cr, skin);
    cairo_fill(cr);
    cairo_pattern_destroy(skin);
    halfEllipse(w * 0.2);
    c.setColor(Rgb{0xf2493a, 0.22});
    cairo_fill(cr);
    // Centre line: left and right halves are separate sides.
    c.setColor(Rgb{0x1d1a2b, 0.25});
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cx, ring);
    cairo_line_to(cr, cx, h);
    cairo_stroke(cr);
    for (int i = 1; i < 8; ++i) {
        double a = M_PI + i * M_PI / 8;
        c.circle(cx + (w / 2.0 - ring / 2) * std::cos(a), cy + (h - ring / 2) * std::sin(a), ring * 0.22);
        c.fillStroke(kGold, kInk, 0);
    }
    out.app(c, "taiko0" + std::to_string(index) + ".png");
}

void drawBarline(Output& out) {
    // Cut from its top-left corner to the lane's height; taller than any lane we ship.
    Canvas c(8, 256);
    cairo_rectangle(c.cr(), 0, 0, 8, 256);
    c.fillStroke(Rgb{0xffffff, 0.85}, kInk, 0);
    out.app(c, "barline.png");
}

// Shown scaled 36 x 14 with nearest-neighbour filtering: a 20 x 20 pixel frame. One pixel becomes
// 36 units across but 14 down, so the gold edge runs only along the top and bottom and the sides
// stay a quiet dark blue; the face is dark for the white text.
void drawDialogFrame(Output& out) {
    const int s = 20;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, 0, 1, s, s - 2);
    c.fillStroke(Rgb{0x3a3560}, kInk, 0);
    cairo_rectangle(cr, 1, 0, s - 2, 1);
    cairo_rectangle(cr, 1, s - 1, s - 2, 1);
    c.fillStroke(Rgb{0xffd84a}, kInk, 0);
    cairo_rectangle(cr, 1, 1, s - 2, s - 2);
    c.fillStroke(Rgb{0x1d1a2b, 0.94}, kInk, 0);
    out.app(c, "dialog_frame.png");
}

constexpr int kIcon = 56;

void drawGear(Canvas& c) {
    cairo_t* cr = c.cr();
    double m = kIcon / 2.0;
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        double r = i % 2 == 0 ? 24 : 18;
        double a0 = i * M_PI / 8 - M_PI / 16, a1 = a0 + M_PI / 8;
        cairo_arc(cr, m, m, r, a0, a1);
    }
    cairo_close_path(cr);
    c.circle(m, m, 8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    c.fillStroke(kInk, kWhite, 0);
}

void drawButtons(Output& out) {
    {
        Canvas c(kIcon, kIcon);
        drawGear(c);
        out.app(c, "settings.png");
    }
    {
        Canvas c(kIcon, kIcon);
        c.circle(kIcon / 2.0, kIcon / 2.0, 25);
        c.fillStroke(kInk, kInk, 0);
        c.text("?", kIcon / 2.0, kIcon / 2.0, TextLook{38, kWhite, kInk, 0});
        out.app(c, "help.png");
    }
    {
        Canvas c(kIcon, kIcon);
        c.star(kIcon / 2.0, kIcon / 2.0 + 2, 26, 11, 5);
        c.fillStroke(kInk, kInk, 0);
        out.app(c, "star.png");
    }
    {
        // Search: a magnifying glass, its lens ringed, its handle to the lower right.
        Canvas c(kIcon, kIcon);
        cairo_t* cr = c.cr();
        c.setColor(kInk);
        cairo_set_line_width(cr, 6);
        cairo_new_path(cr);
        cairo_arc(cr, 23, 23, 14, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 34, 34);
        cairo_line_to(cr, 48, 48);
        cairo_stroke(cr);
        out.app(c, "search.png");
    }
    {
        Canvas c(kIcon, kIcon);
        cairo_t* cr = c.cr();
        c.setColor(kInk);
        cairo_set_line_width(cr, 7);
        cairo_new_path(cr);
        cairo_arc(cr, 30, 30, 15, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, 12, 45);
        cairo_stroke(cr);
        cairo_move_to(cr, 30, 15);
        cairo_line_to(cr, 18, 15);
        cairo_stroke(cr);
        cairo_move_to(cr, 6, 15);
        cairo_line_to(cr, 22, 4);
        cairo_line_to(cr, 22, 26);
        cairo_close_path(cr);
        cairo_fill(cr);
        out.app(c, "return.png");
    }
    {
        // Short-message share: three linked dots, white with a dark edge.
        Canvas c(kIcon, kIcon);
        cairo_t* cr = c.cr();
        double pts[3][2] = {{40, 13}, {15, 28}, {40, 43}};
        for (double width : {9.0, 4.0}) {
            c.setColor(width > 5 ? kInk : kWhite);
            cairo_set_line_width(cr, width);
            cairo_move_to(cr, pts[0][0], pts[0][1]);
            cairo_line_to(cr, pts[1][0], pts[1][1]);
            cairo_line_to(cr, pts[2][0], pts[2][1]);
            cairo_stroke(cr);
        }
        for (auto& p : pts) {
            c.circle(p[0], p[1], 8);
            c.fillStroke(kWhite, kInk, 3);
        }
        out.app(c, "twitter.png");
    }
    {
        // Messenger share: a speech bubble with three dots.
        Canvas c(kIcon, kIcon);
        cairo_t* cr = c.cr();
        c.roundedRect(5, 8, 46, 32, 14);
        cairo_move_to(cr, 16, 38);
        cairo_line_to(cr, 12, 50);
        cairo_line_to(cr, 28, 39);
        cairo_close_path(cr);
        c.fillStroke(kWhite, kInk, 3);
        for (int i = 0; i < 3; ++i) {
            c.circle(17 + i * 11, 24, 3.5);
            c.fillStroke(kInk, kInk, 0);
        }
        out.app(c, "line.png");
    }
}

void drawSlider(Output& out) {
    const int w = 500, h = 20;
    {
        Canvas c(w, h);
        c.roundedRect(1.5, 1.5, w - 3, h - 3, h / 2.0);
        c.fillStroke(Rgb{0x4a4458}, kInk, 3);
        out.app(c, "sliderTrack.png");
    }
    {
        Canvas c(w, h);
        c.roundedRect(1.5, 1.5, w - 3, h - 3, h / 2.0);
        c.fillStroke(kMint, kInk, 3);
        cairo_rectangle(c.cr(), 8, 5, w - 16, 3);
        c.fillStroke(Rgb{0xffffff, 0.45}, kInk, 0);
        out.app(c, "sliderProgress.png");
    }
    {
        Canvas c(40, 40);
        c.circle(20, 20, 17);
        c.fillStroke(kWhite, kInk, 3);
        c.circle(20, 20, 7);
        c.fillStroke(kMint, kInk, 0);
        out.app(c, "sliderThumb.png");
    }
}

}  // namespace

void drawAppArt(Output& out) {
    const int widths[4] = {520, 640, 760, 900};
    for (int i = 0; i < 4; ++i) drawTouchDrum(out, i + 1, widths[i]);
    drawBarline(out);
    drawDialogFrame(out);
    drawButtons(out);
    drawSlider(out);
}

}  // namespace art
