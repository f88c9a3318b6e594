// Backgrounds: the four scrolling sky tiles, the stage, the song select background and the
// picture that wipes across the screen between screens.

#include <cmath>
#include <string>
#include <tuple>

#include "Layout.h"
#include "Output.h"
#include "Palette.h"

namespace art {
namespace {

using namespace layout;
using namespace palette;

void verticalGradient(Canvas& c, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    for (auto [offset, col] : {std::pair{0.0, top}, std::pair{1.0, bottom}}) {
        cairo_pattern_add_color_stop_rgba(p, offset, ((col.hex >> 16) & 0xff) / 255.0,
                                          ((col.hex >> 8) & 0xff) / 255.0, (col.hex & 0xff) / 255.0, col.a);
    }
    cairo_set_source(c.cr(), p);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
}

void cloud(Canvas& c, double x, double y, double s, Rgb colour) {
    // Drawn three times, one tile apart, so a cloud crossing the tile's edge continues on the
    // next tile and the row of tiles has no seam.
    for (double dx : {-double(kBgTileW), 0.0, double(kBgTileW)}) {
        c.circle(x + dx, y, 26 * s);
        c.circle(x + dx + 28 * s, y - 12 * s, 30 * s);
        c.circle(x + dx + 60 * s, y, 24 * s);
        c.roundedRect(x + dx - 10 * s, y - 4 * s, 86 * s, 28 * s, 12 * s);
        c.setColor(colour);
        cairo_fill(c.cr());
    }
}

struct SkyStyle {
    const char* file;
    const char* label;
    Rgb top, bottom, cloud;
};

void drawSky(Output& out, const SkyStyle& s, int variant) {
    Canvas c(kBgTileW, kHeight);
    cairo_rectangle(c.cr(), 0, 0, kBgTileW, kHeight);
    verticalGradient(c, 0, kHeight * 0.6, s.top, s.bottom);
    cairo_t* cr = c.cr();
    if (variant == 2 || variant == 3) {
        // Cleared and soul-full skies: soft vertical rays that repeat every tile.
        for (int i = 0; i < 8; ++i) {
            double x = i * kBgTileW / 8.0;
            cairo_rectangle(cr, x, 0, kBgTileW / 16.0, kHeight);
            c.setColor(Rgb{0xffffff, variant == 3 ? 0.16 : 0.1});
            cairo_fill(cr);
        }
    }
    if (variant == 3) {
        const Rgb bands[6] = {Rgb{0xff4d4d, 0.18}, Rgb{0xffa43a, 0.18}, Rgb{0xffe04a, 0.18},
                              Rgb{0x5ee06a, 0.18}, Rgb{0x4ab8ff, 0.18}, Rgb{0xb07bff, 0.18}};
        for (int i = 0; i < 6; ++i) {
            cairo_rectangle(cr, 0, 120 + i * 22, kBgTileW, 22);
            c.setColor(bands[i]);
            cairo_fill(cr);
        }
    }
    cloud(c, 60, 110, 1.0, s.cloud);
    cloud(c, 330, 70, 0.8, s.cloud);
    cloud(c, 440, 190, 1.2, s.cloud);
    cloud(c, 200, 240, 0.7, s.cloud);
    if (variant == 1) {
        // After a miss: slanting rain streaks, also wrapped.
        c.setColor(Rgb{0xdde6ff, 0.35});
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 40; ++i) {
            double x = (i * 97) % kBgTileW, y = 60 + (i * 53) % 300;
            for (double dx : {-double(kBgTileW), 0.0, double(kBgTileW)}) {
                cairo_move_to(cr, x + dx, y);
                cairo_line_to(cr, x + dx - 8, y + 22);
            }
        }
        cairo_stroke(cr);
    }
    out.theme(c, s.file, s.label);
}

void drawSkies(Output& out) {
    drawSky(out, {"play/bg.png", "BG", Rgb{0x5ec4ff}, Rgb{0xc8f0ff}, Rgb{0xffffff, 0.9}}, 0);
    drawSky(out, {"play/bg_miss.png", "BG_MISS", Rgb{0x4b587a}, Rgb{0x9aa6c2}, Rgb{0xd0d6e6, 0.8}}, 1);
    drawSky(out, {"play/bg_clear.png", "BG_CLEAR", Rgb{0xff9a5a}, Rgb{0xffe0a0}, Rgb{0xfff6e0, 0.9}}, 2);
    drawSky(out, {"play/bg_hot.png", "BG_HOT", Rgb{0xff5a8a}, Rgb{0xffe26a}, Rgb{0xfff6e0, 0.9}}, 3);
}

// The stage: a string of lanterns over a wooden floor; the cleared version lights the lanterns.
void drawStage(Output& out, bool cleared) {
    Canvas c(kWidth, kStageH);
    cairo_t* cr = c.cr();
    c.setColor(kInk);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 0, 40);
    for (int i = 0; i <= 8; ++i) cairo_curve_to(cr, i * 160 - 100, 70, i * 160 - 60, 70, i * 160, 40);
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {
        double x = 40 + i * 80, y = 58 + 6 * std::sin(i * 0.8);
        Rgb light = cleared ? Rgb{i % 2 ? 0xffd84au : 0xff7a4au} : Rgb{i % 2 ? 0xf2a07au : 0xe8e0d0u};
        if (cleared) {
            c.circle(x, y + 12, 26);
            c.fillStroke(Rgb{0xffe66b, 0.3}, kInk, 0);
        }
        c.roundedRect(x - 12, y, 24, 26, 10);
        c.fillStroke(light, kInk, 2);
        cairo_rectangle(cr, x - 8, y - 3, 16, 4);
        cairo_rectangle(cr, x - 8, y + 25, 16, 4);
        c.fillStroke(kInk, kInk, 0);
    }
    // Floor: a deck with planks, a front edge and a dark base.
    cairo_rectangle(cr, 0, 160, kWidth, kStageH - 160);
    cairo_pattern_t* deck = cairo_pattern_create_linear(0, 160, 0, kStageH);
    cairo_pattern_add_color_stop_rgb(deck, 0, 0.86, 0.62, 0.38);
    cairo_pattern_add_color_stop_rgb(deck, 1, 0.62, 0.4, 0.22);
    cairo_set_source(cr, deck);
    cairo_fill(cr);
    cairo_pattern_destroy(deck);
    c.setColor(Rgb{0x6e4424, 0.5});
    cairo_set_line_width(cr, 2);
    for (int i = 1; i < 8; ++i) {
        double y = 160 + i * i * 3.6;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kWidth, y);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 156, kWidth, 8);
    c.fillStroke(cleared ? kGold : Rgb{0x8e5a30}, kInk, 0);
    cairo_rectangle(cr, 0, 152, kWidth, 4);
    c.fillStroke(kInk, kInk, 0);
    out.theme(c, cleared ? "play/bgstage_clear.png" : "play/bgstage.png",
              cleared ? "BGSTAGE_CLEAR" : "BGSTAGE");
}

// Song select: a quiet middle behind the lists, decorated bands at the top and bottom 5 % (the
// screen cuts those bands out and lays them over the lists).
void drawSongSelectBackground(Output& out) {
    Canvas c(kWidth, kHeight);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    verticalGradient(c, 0, kHeight, Rgb{0xffe9b8}, Rgb{0xffc9a0});
    for (int i = -8; i < 24; ++i) {
        cairo_move_to(cr, i * 80, 0);
        cairo_line_to(cr, i * 80 + 40, 0);
        cairo_line_to(cr, i * 80 + 40 - kHeight * 0.5, kHeight);
        cairo_line_to(cr, i * 80 - kHeight * 0.5, kHeight);
        cairo_close_path(cr);
    }
    c.setColor(Rgb{0xffffff, 0.18});
    cairo_fill(cr);
    // Drum faces peeking in at the sides, clear of the 640-wide lists in the middle.
    for (auto [x, y, r] : {std::tuple{150.0, 250.0, 110.0}, std::tuple{1130.0, 470.0, 130.0},
                           std::tuple{60.0, 560.0, 70.0}, std::tuple{1210.0, 170.0, 60.0}}) {
        c.circle(x, y, r);
        c.fillStroke(Rgb{0xf2493a, 0.22}, Rgb{0x8e2c24, 0.3}, 8);
        c.circle(x, y, r * 0.72);
        c.fillStroke(Rgb{0xfff6e0, 0.35}, Rgb{0x8e2c24, 0.2}, 4);
    }
    const double band = kHeight * 0.05;
    for (double y : {0.0, kHeight - band}) {
        cairo_rectangle(cr, 0, y, kWidth, band);
        c.fillStroke(Rgb{0xf2493a}, kInk, 0);
        for (int i = 0; i < 32; ++i) {
            c.circle(i * 40 + 20, y + band / 2, 6);
            c.fillStroke(Rgb{0xffd84a}, kInk, 0);
        }
    }
    cairo_rectangle(cr, 0, band - 3, kWidth, 3);
    cairo_rectangle(cr, 0, kHeight - band, kWidth, 3);
    c.fillStroke(kInk, kInk, 0);
    out.theme(c, "select/bg.png", "SONGSELECT_BG");
}

// The wipe between screens: bold stripes with a drum face in the middle, edge to edge.
void drawBlind(Output& out) {
    Canvas c(kWidth, kHeight);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    c.fillStroke(Rgb{0xf2493a}, kInk, 0);
    for (int i = -10; i < 30; ++i) {
        cairo_move_to(cr, i * 90, 0);
        cairo_line_to(cr, i * 90 + 45, 0);
        cairo_line_to(cr, i * 90 + 45 + kHeight * 0.6, kHeight);
        cairo_line_to(cr, i * 90 + kHeight * 0.6, kHeight);
        cairo_close_path(cr);
    }
    c.setColor(Rgb{0xff7a4a});
    cairo_fill(cr);
    double cx = kWidth / 2.0, cy = kHeight / 2.0;
    c.circle(cx, cy, 200);
    c.fillStroke(Rgb{0x8e2c24}, kInk, 8);
    c.circle(cx, cy, 160);
    c.fillStroke(kCream, kInk, 6);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        c.circle(cx + 180 * std::cos(a), cy + 180 * std::sin(a), 8);
        c.fillStroke(kGold, kInk, 2);
    }
    c.star(cx, cy, 90, 40, 8);
    c.fillStroke(kDon, kInk, 5);
    out.theme(c, "common/blind.png", "RESULT_BLIND");
}

}  // namespace

void drawSceneryArt(Output& out) {
    drawSkies(out);
    drawStage(out, false);
    drawStage(out, true);
    drawSongSelectBackground(out);
    drawBlind(out);
}

}  // namespace art
