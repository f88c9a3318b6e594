// Number sheets (ten-cell digit strips and the 73-cell character sheet), the hi-score digits of
// the course rows, the clear marks and the level stars.

#include <cmath>
#include <string>

#include "Layout.h"
#include "Output.h"
#include "Palette.h"

namespace art {
namespace {

using namespace layout;
using namespace palette;

// One character centred in its cell, squeezed sideways when it would not fit.
void glyph(Canvas& c, double x, double y, double w, double h, const std::string& text, TextLook look) {
    // Space left after the outline on both sides and one spare pixel: a 16 wide cell with an
    // outline of 2 leaves 11.
    double room = w - 2 * look.outlineWidth - 1;
    double width = c.textWidth(text, look.size);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // The clip is set before the origin moves, while x and y are still sheet coordinates. It stops
    // tall or heavily outlined characters from marking the neighbouring cell.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    // Only wide text is scaled, and only sideways, so all characters keep the same height. The
    // origin is already the cell's centre, so the text shrinks evenly from both sides.
    if (width > room) cairo_scale(cr, room / width, 1.0);
    c.text(text, 0, 0, look);
    cairo_restore(cr);
}

void digitStrip(Output& out, const std::string& file, const std::string& label, int w, int h, TextLook look) {
    Canvas c(w * 10, h);
    for (int d = 0; d < 10; ++d) glyph(c, d * w, 0, w, h, std::string(1, char('0' + d)), look);
    out.theme(c, file, label, 10, 1);
}

// Cells: A-Z 0-25, 0-9 26-35, a-z 36-61, ":" 62, "%" 63, "." 64, "+" 65, 66-71 empty, "/" 72.
std::string sheetCharacter(int cell) {
    if (cell < 26) return std::string(1, char('A' + cell));
    // Each range subtracts its first cell: cell 27 gives "1" and cell 40 gives "e". The empty
    // cells return an empty string, which characterSheet skips.
    if (cell < 36) return std::string(1, char('0' + cell - 26));
    if (cell < 62) return std::string(1, char('a' + cell - 36));
    switch (cell) {
        case 62:
            return ":";
        case 63:
            return "%";
        case 64:
            return ".";
        case 65:
            return "+";
        case 72:
            return "/";
        default:
            return "";
    }
}

void characterSheet(Output& out, const std::string& file, const std::string& label, int w, int h,
                    TextLook look) {
    Canvas c(w * kCharSheetCells, h);
    for (int cell = 0; cell < kCharSheetCells; ++cell) {
        std::string ch = sheetCharacter(cell);
        if (!ch.empty()) glyph(c, cell * w, 0, w, h, ch, look);
    }
    out.theme(c, file, label, kCharSheetCells, 1);
}

// The width of 208 is eleven 16 wide cells plus the 32 wide tag. This picture goes through app(),
// so it lands in the resources folder itself and not in the theme.
void drawHiScoreDigits(Output& out) {
    // 16 x 16 cells from "0"; cell 10 (":") reads as "no score yet"; the 32 x 16 "HI" tag at 176.
    Canvas c(208, 16);
    TextLook look{15, kWhite, kInk, 2};
    for (int d = 0; d < 10; ++d) glyph(c, d * 16, 0, 16, 16, std::string(1, char('0' + d)), look);
    // The dash for cell 10, which begins at 160; its 14 pixels leave 1 free on each side.
    c.roundedRect(161, 7, 14, 3, 1.5);
    c.fillStroke(kWhite, kInk, 1.5);
    c.roundedRect(177, 1, 30, 14, 5);
    c.fillStroke(kDon, kInk, 1.5);
    c.text("HI", 192, 8, TextLook{11, kWhite, kInk, 0});
    out.app(c, "num_hiscore.png");
}

// One cell per crown: 0 never played, 1 played, 2 cleared, 3 soul gauge full, 4 full combo.
void drawClearMarks(Output& out) {
    const int s = kClearMarkCell;
    Canvas c(s * kClearMarkCells, s);
    double m = s / 2.0;
    // Cell 0 is a faint translucent disc and cell 1 a solid grey one. The crowns in the loop below
    // fill cells 2 to 4.
    c.circle(m, m, m - 8);
    c.fillStroke(Rgb{0xffffff, 0.25}, Rgb{0xffffff, 0.6}, 2);
    c.circle(s + m, m, m - 6);
    c.fillStroke(Rgb{0xb8bccb}, kInk, 2.5);
    // The fill is colours[k - 2], so cell 2 takes the first and cell 4 the gold. More crowns would
    // need more colours as well as a higher limit.
    for (int k = 2; k < 5; ++k) {
        double cx = k * s + m;
        Rgb colours[3] = {Rgb{0xd98c3a}, Rgb{0xdfe6f2}, kGold};
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 18, m + 12);
        cairo_line_to(cr, cx - 20, m - 10);
        cairo_line_to(cr, cx - 9, m);
        cairo_line_to(cr, cx, m - 16);
        cairo_line_to(cr, cx + 9, m);
        cairo_line_to(cr, cx + 20, m - 10);
        cairo_line_to(cr, cx + 18, m + 12);
        cairo_close_path(cr);
        c.fillStroke(colours[k - 2], kInk, 2.5);
        c.circle(cx, m + 5, 3.5);
        // The jewel also tells the crowns apart: only the last has the kDon colour, the other two
        // have kKatsu.
        c.fillStroke(k == 4 ? kDon : kKatsu, kInk, 1.5);
    }
    out.theme(c, "select/clearmark.png", "CLEARMARK", kClearMarkCells, 1);
}

void drawStars(Output& out) {
    const int s = kStarCell;
    Canvas c(s * 2, s);
    // Cell 0 holds the pale star and cell 1 the gold one. Both are centred 1 below the middle of
    // the cell and have the same inner radius.
    c.star(s / 2.0, s / 2.0 + 1, s / 2.0 - 2, s / 4.5, 5);
    c.fillStroke(Rgb{0xffffff, 0.35}, Rgb{0x1d1a2b, 0.5}, 1.5);
    c.star(s * 1.5, s / 2.0 + 1, s / 2.0 - 1.5, s / 4.5, 5);
    c.fillStroke(kGold, kInk, 2);
    out.theme(c, "select/star.png", "SONGSELECT_STAR", 2, 1);
}

}  // namespace

// Each look gives size, fill, outline colour and outline width. Sizes are chosen per sheet, but
// glyph narrows any character too wide for its cell, so a smaller cell width squeezes the digits
// rather than cutting them. The count strip is one picture that serves four parts, as its label
// lists.
void drawNumberArt(Output& out) {
    TextLook combo{46, kWhite, kInk, 4};
    digitStrip(out, "play/number_combo.png", "NUMBER_COMBO", kComboW, kComboH, combo);
    TextLook large{46, kGold, kInk, 4};
    digitStrip(out, "play/number_combo_large.png", "NUMBER_COMBO_LARGE", kComboLargeW, kComboLargeH, large);
    TextLook count{46, kInk, kWhite, 3};
    digitStrip(out, "play/number_count.png", "NUMBER_ROLL, NUMBER_BURST, NUMBER_POTATO, NUMBER_COMBO_BALLOON",
               kCountW, kCountH, count);
    TextLook small{32, kInk, kWhite, 2};
    digitStrip(out, "result/font_s.png", "FONT_S", kResultDigitW, kResultDigitH, small);
    TextLook score{36, kWhite, kInk, 3};
    characterSheet(out, "play/number_score.png", "NUMBER_SCORE", kScoreW, kScoreH, score);
    TextLook add{27, kGold, kInk, 2.5};
    characterSheet(out, "play/number_addscore.png", "NUMBER_ADDSCORE", kAddScoreW, kAddScoreH, add);
    drawHiScoreDigits(out);
    drawClearMarks(out);
    drawStars(out);
}

}  // namespace art
