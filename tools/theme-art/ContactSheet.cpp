// A review sheet of every written picture: each scaled into a box over a checkerboard, with its
// grid drawn over it and the cell numbers in the cells' corners.

#include <algorithm>
#include <string>

#include "Output.h"
#include "Palette.h"

namespace art {
namespace {

using namespace palette;

// Lays the pictures recorded in an Output out on numbered PNG pages, twelve to a page in a grid
// four wide. writeContactSheet cuts the list into pages and writePage draws one of them, reading
// each picture back from its file, so the files must already be on disk. The first picture that
// can't be read, or page that can't be saved, ends the run with false, and pages written before it
// stay.
constexpr int kBoxW = 420, kBoxH = 260, kLabelH = 40, kGap = 16, kColumns = 4;
constexpr size_t kPerPage = 12;

void checkerboard(Canvas& c, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip cuts the last squares to the box: a height of 50.6 gives rows j = 0 to 4, the fifth
    // showing 2.6 pixels. Save and restore keep that clip from cutting off what is drawn
    // afterwards.
    cairo_clip(cr);
    for (int j = 0; j * 12 < h; ++j) {
        for (int i = 0; i * 12 < w; ++i) {
            cairo_rectangle(cr, x + i * 12, y + j * 12, 12, 12);
            c.setColor((i + j) % 2 ? Rgb{0xd8d8e0} : Rgb{0xf4f4f8});
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

bool writePage(const std::vector<WrittenPicture>& pictures, const std::string& path) {
    // Rounds up, so 5 pictures take 2 rows; a full page of 12 is 3 rows, 1760 x 964 pixels.
    int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    Canvas c(kColumns * (kBoxW + kGap) + kGap, rows * (kBoxH + kLabelH + kGap) + kGap);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    c.fillStroke(Rgb{0x30303a}, kInk, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const WrittenPicture& p = pictures[i];
        double bx = kGap + (i % kColumns) * (kBoxW + kGap);
        double by = kGap + (i / kColumns) * (kBoxH + kLabelH + kGap);
        cairo_surface_t* image = cairo_image_surface_create_from_png(p.path.c_str());
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(image);
            return false;
        }
        double w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        // The 1.0 keeps small pictures at their own size instead of enlarging them. A 1080 x 130
        // picture gets 420 / 1080 = 0.39 and is drawn about 420 x 51.
        double scale = std::min({1.0, kBoxW / w, kBoxH / h});
        double dw = w * scale, dh = h * scale;
        double x = bx + (kBoxW - dw) / 2, y = by + (kBoxH - dh) / 2;
        checkerboard(c, x, y, dw, dh);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(image);
        // Grid and cell numbers.
        double cw = dw / p.columns, ch = dh / p.rows;
        c.setColor(Rgb{0xff2d7a, 0.9});
        cairo_set_line_width(cr, 1);
        for (int col = 0; col <= p.columns; ++col) {
            cairo_move_to(cr, x + col * cw, y);
            cairo_line_to(cr, x + col * cw, y + dh);
        }
        for (int row = 0; row <= p.rows; ++row) {
            cairo_move_to(cr, x, y + row * ch);
            cairo_line_to(cr, x + dw, y + row * ch);
        }
        cairo_stroke(cr);
        if (p.columns * p.rows > 1) {
            // A 720 x 144 picture of 6 x 4 cells is drawn 420 x 84, so its cells are 70 x 21 and
            // the number size is 21 * 0.4 = 8.4.
            double size = std::clamp(std::min(cw, ch) * 0.4, 5.0, 12.0);
            for (int cell = 0; cell < p.columns * p.rows; ++cell) {
                double tx = x + (cell % p.columns) * cw + size * 0.9,
                       ty = y + (cell / p.columns) * ch + size * 0.7;
                c.text(std::to_string(cell), tx, ty, TextLook{size, Rgb{0xff2d7a}, kWhite, 1.5});
            }
        }
        std::string dims = std::to_string(int(w)) + " x " + std::to_string(int(h)) + " px, grid " +
                           std::to_string(p.columns) + " x " + std::to_string(p.rows);
        cairo_set_font_size(cr, 14);
        c.setColor(kWhite);
        cairo_move_to(cr, bx, by + kBoxH + 16);
        cairo_show_text(cr, p.label.c_str());
        c.setColor(Rgb{0xb8bccb});
        cairo_move_to(cr, bx, by + kBoxH + 33);
        cairo_show_text(cr, dims.c_str());
    }
    return c.save(path);
}

}  // namespace

bool writeContactSheet(const Output& out, const std::string& path) {
    // Pages of a few rows each, so every page can be looked at whole: NAME-1.png, NAME-2.png …
    const auto& all = out.pictures();
    // The length test leaves a path that is nothing but ".png" whole.
    std::string stem = path.size() > 4 && path.ends_with(".png") ? path.substr(0, path.size() - 4) : path;
    // An empty list writes no page and returns true; 25 pictures give pages of 12, 12 and 1.
    for (size_t first = 0, page = 1; first < all.size(); first += kPerPage, ++page) {
        std::vector<WrittenPicture> pictures(all.begin() + first,
                                             all.begin() + std::min(all.size(), first + kPerPage));
        if (!writePage(pictures, stem + "-" + std::to_string(page) + ".png")) return false;
    }
    return true;
}

}  // namespace art
