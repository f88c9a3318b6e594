/*
 * Paints the six tiles of a gauge cell from left to right, three in the lower colour and three in
 * the upper. Each tile is clipped to its own column while its shape runs past the column's sides,
 * so no outline appears where tiles meet.
 */
#include "Bar.h"

#include "Palette.h"

namespace art {

using namespace palette;

void barCell(Canvas& c, double x, double y, double tile, double height, Rgb lower, Rgb upper) {
    // A height of 100 gives an inset of 14 and a bar 72 high.
    const double inset = height * 0.14;
    const double top = y + inset, h = height - 2 * inset;
    cairo_t* cr = c.cr();
    for (int k = 0; k < 6; ++k) {
        double x0 = x + k * tile, x1 = x0 + tile;
        // The caps are rounded pills cut by their own tile.
        auto outline = [&] {
            cairo_new_path(cr);
            if (k == 0)
                c.roundedRect(x0 + 2, top, tile * 2, h, h / 2);
            else if (k == 5)
                c.roundedRect(x1 - 2 - tile * 2, top, tile * 2, h, h / 2);
            else
                cairo_rectangle(cr, x0 - 8, top, tile + 16, h);
        };
        cairo_save(cr);
        cairo_rectangle(cr, x0, y, tile, height);
        cairo_clip(cr);
        outline();
        cairo_clip(cr);
        cairo_rectangle(cr, x0, y, tile, height);
        c.fillStroke(k < 3 ? lower : upper, kInk, 0);
        cairo_rectangle(cr, x0, top + h * 0.18, tile, h * 0.12);
        c.fillStroke(Rgb{0xffffff, 0.35}, kInk, 0);
        // The fill's clip would hide the outer half of the outline stroke, so only the tile's clip
        // is set again.
        cairo_reset_clip(cr);
        cairo_rectangle(cr, x0, y, tile, height);
        cairo_clip(cr);
        outline();
        c.setColor(kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // White mark at the right end of the lower half.
        if (k == 2) {
            cairo_rectangle(cr, x1 - 7, y + 1, 3, height - 2);
            c.fillStroke(kWhite, kInk, 0);
        }
        cairo_restore(cr);
    }
}

}  // namespace art
