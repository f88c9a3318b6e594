#pragma once
// A cairo image surface with the few drawing helpers the theme pictures share.

#include <cairo.h>

#include <string>

namespace art {

/// 0xRRGGBB colour with a separate alpha.
struct Rgb {
    unsigned hex = 0;
    double a = 1.0;
};

/// Lighter (amount > 0) or darker (amount < 0) version of a colour, amount in -1 … 1.
Rgb shade(Rgb c, double amount);

/// Text looks: every text of the theme is drawn with one bold font file.
struct TextLook {
    double size = 24;
    Rgb fill{0xffffff};
    Rgb outline{0x000000};
    double outlineWidth = 0;  ///< stroke width in pixels, 0 for none
};

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Writes the picture as PNG, creating missing folders; false on failure.
    bool save(const std::string& path);

    void setColor(Rgb c);
    void roundedRect(double x, double y, double w, double h, double r);
    void circle(double cx, double cy, double r);
    /// Star outline with `points` tips between radii `inner` and `outer`, first tip straight up.
    void star(double cx, double cy, double outer, double inner, int points);
    /// Fills the current path with `fill` and strokes it with `line` of width `lineWidth`.
    void fillStroke(Rgb fill, Rgb line, double lineWidth);
    /// Draws `text` centred on (cx, cy) (the middle of its capital height).
    void text(const std::string& text, double cx, double cy, const TextLook& look);
    /// Width of `text` at `size` in pixels.
    double textWidth(const std::string& text, double size);
    /// Keeps subsequent drawing inside the rectangle until `unclip`.
    void clip(double x, double y, double w, double h);
    void unclip();

  private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    int width_;
    int height_;
};

/// Loads the font file all texts use; false when it cannot be read.
bool loadFont(const std::string& path);

}  // namespace art
