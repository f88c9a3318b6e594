// The application icon: the face of a drum with its studded rim and two crossed sticks, drawn
// once on a 256-unit square and written as PNG at each size desktops ask for and as SVG.

#include <cairo-svg.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "Output.h"
#include "Palette.h"

namespace art {
namespace {

using namespace palette;

constexpr double kUnits = 256;

void setColor(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, ((c.hex >> 16) & 0xff) / 255.0, ((c.hex >> 8) & 0xff) / 255.0,
                          (c.hex & 0xff) / 255.0, c.a);
}

void fillCircle(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, fill);
    cairo_fill(cr);
}

// A stick from (x0, y0) to its round tip at (x1, y1), outlined so it reads over the drum.
void drawStick(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& [width, colour] : {std::pair{26.0, kInk}, std::pair{16.0, shade(kWood, 0.25)}}) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_set_line_width(cr, width);
        setColor(cr, colour);
        cairo_stroke(cr);
    }
    fillCircle(cr, x1, y1, 17, kInk);
    fillCircle(cr, x1, y1, 11, kCream);
}

void drawIcon(cairo_t* cr, double size) {
    cairo_scale(cr, size / kUnits, size / kUnits);
    const double c = kUnits / 2, r = 104;
    // Sticks behind the drum, their tips above it.
    drawStick(cr, 210, 236, 60, 22);
    drawStick(cr, 46, 236, 196, 22);
    fillCircle(cr, c, c + 10, r + 8, kInk);
    fillCircle(cr, c, c + 10, r, Rgb{0x8e2c24});
    fillCircle(cr, c, c + 10, r - 6, kDon);
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double x = c + (r - 13) * std::cos(a), y = c + 10 + (r - 13) * std::sin(a);
        fillCircle(cr, x, y, 6.5, kInk);
        fillCircle(cr, x, y, 4.5, kGold);
    }
    fillCircle(cr, c, c + 10, r - 26, kInk);
    cairo_pattern_t* skin = cairo_pattern_create_radial(c - 20, c - 10, 0, c, c + 10, r - 28);
    cairo_pattern_add_color_stop_rgb(skin, 0, 1.0, 0.98, 0.93);
    cairo_pattern_add_color_stop_rgb(skin, 1, 0.95, 0.86, 0.7);
    cairo_new_path(cr);
    cairo_arc(cr, c, c + 10, r - 29, 0, 2 * M_PI);
    cairo_set_source(cr, skin);
    cairo_fill(cr);
    cairo_pattern_destroy(skin);
    fillCircle(cr, c, c + 10, 30, Rgb{0xf2493a, 0.85});
}

void drawPng(Output& out, int size) {
    Canvas canvas(size, size);
    drawIcon(canvas.cr(), size);
    out.app(canvas, "icons/taiko-" + std::to_string(size) + ".png");
}

void drawSvg(Output& out) {
    const std::string path = out.resources() + "icons/taiko.svg";
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kUnits, kUnits);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, kUnits);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) out.fail(path);
    cairo_surface_destroy(surface);
}

}  // namespace

void drawIconArt(Output& out) {
    for (int size : {48, 128, 256}) drawPng(out, size);
    drawSvg(out);
}

}  // namespace art
