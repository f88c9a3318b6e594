// Result screen: clear and failure backgrounds, the board with its captions, the gauge sheet,
// the clear/failure messages, the turning emblem and the full-combo and new-record marks.

#include <cmath>
#include <string>

#include "Bar.h"
#include "Layout.h"
#include "Output.h"
#include "Palette.h"
#include "ResultLayout.h"

namespace art {
namespace {

using namespace layout;
using namespace palette;

// The base colour covers the whole picture first; the rays then go on top as one path, filled
// once.
void sunburst(Canvas& c, Rgb base, Rgb ray, int rays) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    c.fillStroke(base, kInk, 0);
    double cx = kWidth / 2.0, cy = kHeight * 0.42;
    for (int i = 0; i < rays; ++i) {
        // A wedge takes half of each step, leaving an equal gap of base colour. With 24 rays a
        // step is 15 degrees and a wedge 7.5.
        double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
        cairo_move_to(cr, cx, cy);
        // The length of 1600 has to exceed the distance from the centre to the farthest corner, or
        // the outer ends of the wedges would show.
        cairo_line_to(cr, cx + 1600 * std::cos(a0), cy + 1600 * std::sin(a0));
        cairo_line_to(cr, cx + 1600 * std::cos(a1), cy + 1600 * std::sin(a1));
        cairo_close_path(cr);
    }
    c.setColor(ray);
    cairo_fill(cr);
}

// Each canvas has its own block, so the first is destroyed before the second is made.
void drawBackgrounds(Output& out) {
    {
        Canvas c(kWidth, kHeight);
        sunburst(c, Rgb{0xffb347}, Rgb{0xffd27a}, 24);
        out.theme(c, "result/bg_clear.png", "RESULT_BG_CLEAR");
    }
    {
        Canvas c(kWidth, kHeight);
        sunburst(c, Rgb{0x5a6a94}, Rgb{0x6b7ba6}, 24);
        out.theme(c, "result/bg_failure.png", "RESULT_BG_FAILURE");
    }
}

void drawBoard(Output& out) {
    using namespace result;
    Canvas c(kBoardW, kBoardH);
    // The places in the table are screen positions, while the canvas starts at the board's corner.
    // Subtracting left and top converts them, so moving the board keeps the captions beside the
    // numbers.
    const double left = kBoardX - kBoardW / 2.0, top = kBoardY - kBoardH / 2.0;
    c.roundedRect(4, 4, kBoardW - 8, kBoardH - 8, 24);
    c.fillStroke(Rgb{0xfff6e0, 0.96}, kInk, 5);
    c.roundedRect(16, 16, kBoardW - 32, 100, 16);
    c.fillStroke(Rgb{0x2c2b3d}, kInk, 0);
    TextLook caption{24, kInk, kWhite, 0};
    TextLook light{20, kWhite, kInk, 0};
    c.text("SOUL", kResultGaugeX - kResultGaugeLength / 2.0 - left - 50, kResultGaugeY - top, light);
    // Captions to the left of each number's place; numbers are right-aligned at the place.
    struct Row {
        const char* word;
        Place at;
        Rgb colour;
    };
    // kRoll is written with its namespace because the palette has a colour of the same name, and
    // the bare name would be ambiguous here.
    for (Row r :
         {Row{"SCORE", kScore, kInk}, Row{"GREAT", kGreat, Rgb{0xd48a00}}, Row{"GOOD", kGood, Rgb{0x3a7ab8}},
          Row{"BAD", kBad, Rgb{0x6a6f85}}, Row{"MAX COMBO", kMaxCombo, kInk},
          Row{"ROLL", result::kRoll, kInk}, Row{"HIT RATE", kRate, kInk}}) {
        // One side is made a std::string so that the text is compared; two plain pointers would
        // compare addresses.
        bool score = r.word == std::string("SCORE");
        double x = r.at.captionX - left, y = r.at.y - top;
        TextLook look = caption;
        look.fill = r.colour;
        look.size = score ? 30 : 24;
        double w = c.textWidth(r.word, look.size);
        // Text is centred on the given point, so half its width is added to make all captions
        // start at captionX. The width must be measured at the final size, which is why the size
        // is set first.
        c.text(r.word, x + w / 2, y, look);
        // A light well behind the digits.
        double wellRight = r.at.x + kScoreW / 2.0 + 8 - left;
        double wellW = score ? 250 : 130;
        c.roundedRect(wellRight - wellW, y - (score ? 26 : 22), wellW, score ? 52 : 44, 10);
        c.fillStroke(Rgb{0x1d1a2b, 0.1}, kInk, 0);
    }
    // Centred 20 past the digits' right edge, so 12 beyond the end of the well.
    c.text("%", kRate.x + kScoreW / 2.0 + 20 - left, kRate.y - top, TextLook{26, kInk, kWhite, 0});
    out.theme(c, "result/board.png", "RESULT_BOARD_P1");
}

void drawGaugeSheet(Output& out) {
    Canvas c(kResultGaugeCell * 6, kResultGaugeRowH * 2);
    barCell(c, 0, 0, kResultGaugeCell, kResultGaugeRowH, Rgb{0x4a4458}, Rgb{0x5d5540});
    barCell(c, 0, kResultGaugeRowH, kResultGaugeCell, kResultGaugeRowH, kDon, kGold);
    out.theme(c, "result/gauge.png", "RESULT_GAUGE_P1", 1, 2);
}

// The message cell is centred on the gauge; its badge stands just past the gauge's right end.
void drawMessages(Output& out) {
    Canvas c(kMessageW, kMessageH * 2);
    // The badge fills the space from 20 past the gauge to 6 before the cell's edge. A 400 long
    // gauge in an 800 wide cell would give badgeX 620 and badgeW 174. The cell must be more than
    // 52 wider than the gauge, or no width remains.
    const double badgeX = kMessageW / 2.0 + kResultGaugeLength / 2.0 + 20;
    const double badgeW = kMessageW - badgeX - 6;
    struct Message {
        const char* word;
        Rgb colour;
    };
    Message messages[2] = {{"CLEAR!", kDon}, {"FAILED", Rgb{0x6a6f85}}};
    for (int i = 0; i < 2; ++i) {
        double y = i * kMessageH;
        c.roundedRect(badgeX, y + 10, badgeW, kMessageH - 20, 20);
        c.fillStroke(messages[i].colour, kInk, 4);
        c.text(messages[i].word, badgeX + badgeW / 2, y + kMessageH / 2.0, TextLook{36, kWhite, kInk, 3});
    }
    out.theme(c, "result/message.png", "RESULT_MSG_P1", 1, 2);
}

void drawEmblem(Output& out) {
    Canvas c(kEmblem, kEmblem);
    double m = kEmblem / 2.0;
    // Painted from the outside in. The star's inner radius of 0.72 m is larger than the disc's 0.6
    // m, so a gold band stays visible all round.
    c.star(m, m, m - 3, m * 0.72, 16);
    c.fillStroke(kGold, kInk, 3);
    c.circle(m, m, m * 0.6);
    c.fillStroke(kDon, kInk, 3);
    c.circle(m, m, m * 0.42);
    c.fillStroke(kCream, kInk, 2);
    // Off-centre marks so the turning is visible.
    for (int i = 0; i < 3; ++i) {
        double a = i * 2 * M_PI / 3;
        c.circle(m + m * 0.24 * std::cos(a), m + m * 0.24 * std::sin(a), 7);
        c.fillStroke(kKatsu, kInk, 2);
    }
    out.theme(c, "result/emblem.png", "RESULT_EMBLEM_P2");
}

void drawMarks(Output& out) {
    {
        Canvas c(260, 70);
        c.roundedRect(4, 4, 252, 62, 30);
        c.fillStroke(kGold, kInk, 4);
        c.text("FULL COMBO!", 130, 35, TextLook{30, kDon, kWhite, 3});
        out.theme(c, "result/fullcombo.png", "RESULT_FULLCOMBO_P1");
    }
    {
        Canvas c(200, 56);
        // The star reaches x = 54 and the pill starts at 50, so drawing the star first lets the
        // pill overlap its right side. The text is centred at 123, the middle of the pill and not
        // of the picture.
        c.star(28, 28, 26, 12, 5);
        c.fillStroke(kGold, kInk, 3);
        c.roundedRect(50, 8, 146, 40, 20);
        c.fillStroke(kDon, kInk, 3);
        c.text("NEW RECORD", 123, 28, TextLook{19, kWhite, kInk, 2});
        out.theme(c, "result/newrecord.png", "RESULT_NEWRECORD_P1");
    }
}

}  // namespace

// The calls share nothing but the output, so their order only sets the order of the recorded
// pictures.
void drawResultArt(Output& out) {
    drawBackgrounds(out);
    drawBoard(out);
    drawGaugeSheet(out);
    drawMessages(out);
    drawEmblem(out);
    drawMarks(out);
}

}  // namespace art
