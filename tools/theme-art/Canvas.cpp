/*
 * Wraps a cairo surface and its context for the theme pictures. The shape methods only add to the
 * current path, and `fillStroke` then paints and uses up everything collected, so several shapes
 * can share one fill. The font is shared by the whole program and is picked up when a Canvas is
 * constructed, so `loadFont` has to run before the first canvas that draws text.
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace art {
namespace {

FT_Library library = nullptr;
cairo_font_face_t* fontFace = nullptr;

// Shift 16 picks red, 8 green and 0 blue, scaled to 0 … 1.
double channel(unsigned hex, int shift) {
    return ((hex >> shift) & 0xff) / 255.0;
}

}  // namespace

Rgb shade(Rgb c, double amount) {
    unsigned out = 0;
    for (int shift : {16, 8, 0}) {
        double v = channel(c.hex, shift);
        // Moves towards white or black in proportion: a channel of 100 becomes 131 at 0.2 and 80
        // at -0.2. Alpha is left as it was.
        v = amount > 0 ? v + (1 - v) * amount : v * (1 + amount);
        out |= static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255)) << shift;
    }
    return {out, c.a};
}

bool loadFont(const std::string& path) {
    if (!library && FT_Init_FreeType(&library) != 0) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return false;
    // The FT_Face stays open because the cairo face keeps reading from it.
    fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    return cairo_font_face_status(fontFace) == CAIRO_STATUS_SUCCESS;
}

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)),
      width_(width),
      height_(height) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    if (fontFace) cairo_set_font_face(cr_, fontFace);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::save(const std::string& path) {
    // A folder that could not be made shows up as a failed write below.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Canvas::setColor(Rgb c) {
    cairo_set_source_rgba(cr_, channel(c.hex, 16), channel(c.hex, 8), channel(c.hex, 0), c.a);
}

void Canvas::roundedRect(double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side: a 497 x 17 box asked for 10 gets 8.5, which
    // makes its ends half circles.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::circle(double cx, double cy, double r) {
    // A new sub-path keeps cairo from drawing a line from the previous shape to this one.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

void Canvas::star(double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 == 0 ? outer : inner;
        // Five points give steps of 36 degrees, alternating outer and inner radius.
        double angle = -M_PI / 2 + i * M_PI / points;
        cairo_line_to(cr_, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr_);
}

void Canvas::fillStroke(Rgb fill, Rgb line, double lineWidth) {
    setColor(fill);
    if (lineWidth <= 0) {
        cairo_fill(cr_);
        return;
    }
    // The path must survive the fill, as the stroke follows it.
    cairo_fill_preserve(cr_);
    setColor(line);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void Canvas::text(const std::string& text, double cx, double cy, const TextLook& look) {
    cairo_set_font_size(cr_, look.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, text.c_str(), &ext);
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    // Centre on the capital height so digits and letters of one size share a middle line.
    double capHeight = font.ascent * 0.72;
    // Subtracting the bearing centres the visible ink, not the pen's start.
    cairo_move_to(cr_, cx - ext.width / 2 - ext.x_bearing, cy + capHeight / 2);
    cairo_text_path(cr_, text.c_str());
    if (look.outlineWidth > 0) {
        setColor(look.outline);
        // Doubled because the fill drawn afterwards covers the inner half of the stroke.
        cairo_set_line_width(cr_, look.outlineWidth * 2);
        cairo_stroke_preserve(cr_);
    }
    setColor(look.fill);
    cairo_fill(cr_);
}

double Canvas::textWidth(const std::string& text, double size) {
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, text.c_str(), &ext);
    return ext.width;
}

void Canvas::clip(double x, double y, double w, double h) {
    // Saves the whole drawing state, so each `clip` needs one `unclip`, which also undoes colours
    // and line widths set in between.
    cairo_save(cr_);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_clip(cr_);
}

void Canvas::unclip() {
    cairo_restore(cr_);
}

}  // namespace art
