// Mock-ups of the play, result and song select screens at 1280 x 720, put together from the
// written pictures by the same places the definition files give, to review the layout.

#include <cmath>
#include <string>

#include "Layout.h"
#include "Output.h"
#include "Palette.h"
#include "ResultLayout.h"

namespace art {
namespace {

using namespace layout;
using namespace palette;

// Composes three screen mock-ups from PNG files: each preview function loads pictures from the
// theme and resources folders of an Output, draws them back to front on one canvas and saves it,
// so later draws cover earlier ones. Sheet wraps one picture cut into equal cells: blit copies a
// pixel rectangle, cell places one cell by its centre, and number sets a row of cells against a
// right end, each built on the one before. A Sheet owns its surface and frees it when it goes, so
// pass it by reference.
class Sheet {
  public:
    // A failed load still yields a surface, one whose status holds the error, which ok() reads.
    // The grid has to be the one the picture was drawn with, since cell sizes are found by
    // dividing.
    Sheet(const std::string& path, int columns = 1, int rows = 1)
        : surface_(cairo_image_surface_create_from_png(path.c_str())), columns_(columns), rows_(rows) {}
    ~Sheet() { cairo_surface_destroy(surface_); }
    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    double cellW() const { return cairo_image_surface_get_width(surface_) / double(columns_); }
    double cellH() const { return cairo_image_surface_get_height(surface_) / double(rows_); }

    /// Draws source rectangle (sx, sy, sw, sh) with its top-left corner at (x, y), scaled.
    void blit(Canvas& c, double sx, double sy, double sw, double sh, double x, double y, double scaleX = 1,
              double scaleY = 1) const {
        cairo_t* cr = c.cr();
        cairo_save(cr);
        // The clip is set before the translation, in canvas coordinates. The source is then
        // shifted by (-sx, -sy) so the wanted rectangle lands at the origin; without the clip
        // cairo_paint would show the neighbouring cells as well.
        cairo_rectangle(cr, x, y, sw * scaleX, sh * scaleY);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scaleX, scaleY);
        cairo_set_source_surface(cr, surface_, -sx, -sy);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    /// Draws cell `cell` centred on (cx, cy).
    void cell(Canvas& c, int cell, double cx, double cy) const {
        double w = cellW(), h = cellH();
        blit(c, (cell % columns_) * w, (cell / columns_) * h, w, h, cx - w / 2, cy - h / 2);
    }
    /// Draws the cells of `cells` right-aligned so the last one ends at `right`, overlapped by spacing.
    void number(Canvas& c, const std::vector<int>& cells, double right, double cy, double spacing) const {
        // The overlap is rounded to whole pixels. Cells 28 wide at spacing 0.9 overlap by
        // floor(0.5 + 2.8) = 3, so the step is 25; at spacing 1 they touch. For six digits ending
        // at 194, x starts at 194 - 28 - 125 = 41. An empty list draws nothing.
        double step = cellW() - std::floor(0.5 + cellW() * (1 - spacing));
        double x = right - cellW() - step * (cells.size() - 1);
        for (int k : cells) {
            cell(c, k, x + cellW() / 2, cy);
            x += step;
        }
    }

  private:
    cairo_surface_t* surface_;
    int columns_;
    int rows_;
};

std::vector<int> digits(const std::string& text, int first) {
    std::vector<int> cells;
    // The argument first is the cell of the digit 0: with 26, '5' gives 31. The percent sign has a
    // fixed cell, so it suits the 73-cell character sheet and not a ten-cell strip. Other
    // characters aren't mapped, so the text must be made of digits and %.
    for (char ch : text) cells.push_back(ch == '%' ? 63 : ch - '0' + first);
    return cells;
}

void title(Canvas& c, const std::string& text, double x, double y, double size, bool rightAligned) {
    double w = c.textWidth(text, size);
    // Canvas::text is given the middle of the line, so a right end becomes a middle by going back
    // half the width; the width must be measured at the size that is drawn.
    c.text(text, rightAligned ? x - w / 2 : x, y, TextLook{size, kWhite, kInk, 2});
}

bool previewPlay(const Output& out, const std::string& path) {
    const std::string dir = out.themeDir();
    Canvas c(kWidth, kHeight);
    Sheet bg(dir + "play/bg_clear.png");
    for (int j = 0; j * kBgTileW < kWidth; ++j) bg.blit(c, 0, 0, kBgTileW, kHeight, j * kBgTileW, 0);
    Sheet stage(dir + "play/bgstage_clear.png");
    stage.cell(c, 0, kWidth / 2.0, kStageY);
    for (int n = 0; n < kDancerCount; ++n) {
        Sheet dancer(dir + "dancer/dancer" + std::to_string(n + 1) + ".png", kDancerCols, kDancerRows);
        dancer.cell(c, n, kDancerX[n], kDancerY[n]);
    }
    Sheet player(dir + "play/playerchar.png", kCharCols, kCharRows);
    player.cell(c, 0, kCharX, kCharY);
    Sheet course(dir + "play/course_oni.png", 2, 1);
    course.cell(c, 0, kCourseX, kCourseY);
    Sheet lane(dir + "play/sfield.png");
    lane.cell(c, 0, kLaneX, kLaneY);
    Sheet hit(dir + "play/sfield_red.png");
    hit.cell(c, 0, kLaneX, kLaneY);
    Sheet strip(dir + "play/senote_hr.png");
    strip.cell(c, 0, kLaneX, kCaptionStripY);
    Sheet titleStrip(dir + "play/songtitle_hr.png");
    titleStrip.cell(c, 0, kWidth / 2.0, kTitleY);
    title(c, "Hikari no Matsuri", kWidth - 30, kTitleY, 30, true);

    // Notes on the lane, their captions on the strip.
    const double judgeX = kLaneX - kLaneW / 2.0 + kTargetArea;
    Sheet note(dir + "play/note.png", kNoteCols, kNoteRows);
    Sheet caption(dir + "play/senote.png", kCaptionCols, 1);
    Sheet barline(out.resources() + "barline.png");
    barline.blit(c, 0, 0, 3, kLaneH, 640, kLaneY - kLaneH / 2.0);
    note.cell(c, 0, judgeX, kLaneY);
    const double rollX = 830, rollLength = 190;
    // The roll is built from its end to its head so that the head covers the start of the body.
    // The body repeats cell 6, and the last piece is cut, not squeezed: 190 takes pieces of 104
    // and 86, ending at 1020 on the middle of the end cell.
    note.cell(c, 7, rollX + rollLength, kLaneY);
    for (double x = 0; x < rollLength; x += kNoteCell) {
        double w = std::min<double>(kNoteCell, rollLength - x);
        note.blit(c, 6 * kNoteCell, 0, w, kNoteCell, rollX + x, kLaneY - kNoteCell / 2.0);
    }
    note.cell(c, 5, rollX, kLaneY);
    caption.cell(c, 7, rollX, kCaptionStripY);
    // Caption pieces follow at 0.8 of their width: left goes 161.2, 84.4, 7.6 and then below zero,
    // giving three pieces at 906.8, 983.6 and 1060.4.
    for (double left = rollLength - 0.3 * kCaptionW, r = 0; left > 0; left -= 0.8 * kCaptionW, ++r)
        caption.cell(c, 9, rollX + 0.8 * kCaptionW * (r + 1), kCaptionStripY);
    struct Placed {
        int cell, captionCell;
        double x;
    };
    for (Placed p : {Placed{1, 0, 430}, Placed{2, 3, 530}, Placed{1, 1, 600}, Placed{1, 0, 650},
                     Placed{4, 6, 740}, Placed{3, 5, 1200}}) {
        note.cell(c, p.cell, p.x, kLaneY);
        caption.cell(c, p.captionCell, p.x, kCaptionStripY);
    }
    // This note spans cells 11 and 12 and is copied as one piece 208 wide. Its left half is
    // centred on 1040, so the middle of the whole, where the caption goes, is 1092.
    note.blit(c, 11 * kNoteCell, 0, 2 * kNoteCell, kNoteCell, 1040 - kNoteCell / 2.0,
              kLaneY - kNoteCell / 2.0);
    caption.cell(c, 10, 1040 + kNoteCell / 2.0, kCaptionStripY);
    Sheet explosion(dir + "play/explosion_lower.png", kExplosionCols, kExplosionRows);
    explosion.cell(c, 1, judgeX, kLaneY);
    Sheet judge(dir + "play/judge.png", 3, 1);
    judge.cell(c, 0, judgeX, kLaneY - kLaneH * 0.25);

    Sheet drum(dir + "play/mtaiko.png");
    drum.cell(c, 0, kDrumX, kLaneY);
    Sheet combo(dir + "play/number_combo.png", 10, 1);
    combo.number(c, digits("42", 0), kDrumX + combo.cellW() * 0.9, kLaneY, 0.85);
    Sheet score(dir + "play/number_score.png", kCharSheetCells, 1);
    score.number(c, digits("128450", 26), kScoreX + kScoreW / 2.0, kScoreY, 0.9);
    Sheet add(dir + "play/number_addscore.png", kCharSheetCells, 1);
    add.number(c, digits("300", 26), kScoreX + kAddScoreW / 2.0, kAddScoreY, 0.85);

    // Gauge: the empty bar with the cleared bar filled to 80 %, soul mark at its right.
    Sheet gauge(dir + "play/normagauge.png", kGaugeCols, kGaugeRows);
    const double tile = kGaugeCellW / 6.0;
    const int tiles = kGaugeLength / int(tile);
    for (int row : {0, 2}) {
        int shown = row == 0 ? tiles : int(tiles * 0.8);
        for (int i = 0; i < shown; ++i) {
            // The parts below and above the clear line have their own start, middle and end tiles,
            // k 0 to 2 and 3 to 5. With 25 tiles the line is at 17.5, so tile 18 is the first
            // above it and takes k = 3. Row 2 lays 20 tiles over the full empty bar and stops on a
            // middle tile.
            bool upper = i >= tiles * 0.7;
            int first = upper ? int(std::ceil(tiles * 0.7)) : 0,
                last = upper ? tiles - 1 : int(tiles * 0.7) - 1;
            int k = (upper ? 3 : 0) + (i == first ? 0 : i == last ? 2 : 1);
            gauge.blit(c, k * tile, row * kGaugeCellH, tile, kGaugeCellH,
                       kGaugeX - kGaugeLength / 2.0 + i * tile, kGaugeY - kGaugeCellH / 2.0);
        }
    }
    Sheet soul(dir + "play/soul.png", kSoulCols, 1);
    soul.cell(c, 0, kGaugeX + 12 + kGaugeLength / 2.0, kGaugeY);

    Sheet bubble(dir + "play/balloon_roll.png");
    bubble.cell(c, 0, kBubbleX, kBubbleY);
    Sheet count(dir + "play/number_count.png", 10, 1);
    count.number(c, digits("23", 0), kBubbleX + 30 + kCountW / 2.0, kBubbleY + 8, 0.9);
    Sheet taiko(out.resources() + "taiko02.png");
    taiko.cell(c, 0, kWidth / 2.0, kHeight - taiko.cellH() / 2);
    return c.save(path);
}

bool previewResult(const Output& out, const std::string& path) {
    using namespace result;
    const std::string dir = out.themeDir();
    Canvas c(kWidth, kHeight);
    Sheet(dir + "result/bg_clear.png").cell(c, 0, kWidth / 2.0, kHeight / 2.0);
    Sheet(dir + "result/board.png").cell(c, 0, kBoardX, kBoardY);
    // kTitleY exists in layout as well as in result, so it needs the prefix here; the bare name
    // would be ambiguous.
    title(c, "Hikari no Matsuri", result::kTitleX, result::kTitleY, 40, false);
    Sheet gauge(dir + "result/gauge.png", 1, 2);
    const double g = kResultGaugeCell;
    const int cells = kResultGaugeLength / int(g);
    for (int row : {0, 1}) {
        int shown = row == 0 ? cells : int(cells * 0.9);
        for (int i = 0; i < shown; ++i) {
            // Here 25 cells have the clear line at 20: cell 19 ends the lower part and 20 starts
            // the upper one. The filled row shows 22 cells. blit takes pixels, so the 1 x 2 grid
            // of this sheet plays no part.
            bool upper = i >= cells * 0.8;
            int first = upper ? int(std::ceil(cells * 0.8)) : 0,
                last = upper ? cells - 1 : int(cells * 0.8) - 1;
            int k = (upper ? 3 : 0) + (i == first ? 0 : i == last ? 2 : 1);
            gauge.blit(c, k * g, row * kResultGaugeRowH, g, kResultGaugeRowH,
                       kResultGaugeX - kResultGaugeLength / 2.0 + i * g,
                       kResultGaugeY - kResultGaugeRowH / 2.0);
        }
    }
    Sheet(dir + "result/message.png", 1, 2).cell(c, 0, kResultGaugeX, kResultGaugeY);
    Sheet(dir + "result/emblem.png").cell(c, 0, kEmblemX, kEmblemY);
    Sheet(dir + "result/fullcombo.png").cell(c, 0, kFullComboX, kFullComboY);
    Sheet(dir + "result/newrecord.png").cell(c, 0, kNewRecordX, kNewRecordY);
    Sheet score(dir + "play/number_score.png", kCharSheetCells, 1);
    score.number(c, digits("1024300", 26), kScore.x + kScoreW / 2.0, kScore.y, 0.9);
    Sheet small(dir + "result/font_s.png", 10, 1);
    struct Count {
        Place at;
        const char* text;
    };
    for (Count n : {Count{kGreat, "512"}, Count{kGood, "34"}, Count{kBad, "0"}, Count{kMaxCombo, "546"},
                    Count{result::kRoll, "87"}, Count{kRate, "99"}}) {
        small.number(c, digits(n.text, 0), n.at.x + kScoreW / 2.0, n.at.y, 1.0);
    }
    Sheet twitter(out.resources() + "twitter.png"), line(out.resources() + "line.png");
    for (int i = 0; i < 2; ++i) {
        double cx = kWidth - 60, cy = kHeight - 50 - 90 * i;
        c.roundedRect(cx - 40, cy - 40, 80, 80, 6);
        c.fillStroke(i ? Rgb{0x00c300} : Rgb{0x44ade6}, kInk, 4);
        (i ? line : twitter).cell(c, 0, cx, cy);
    }
    return c.save(path);
}

bool previewSongSelect(const Output& out, const std::string& path) {
    const std::string dir = out.themeDir();
    Canvas c(kWidth, kHeight);
    Sheet(dir + "select/bg.png").cell(c, 0, kWidth / 2.0, kHeight / 2.0);
    Sheet star(dir + "select/star.png", 2, 1);
    Sheet mark(dir + "select/clearmark.png", kClearMarkCells, 1);
    Sheet hiscore(out.resources() + "num_hiscore.png", 13, 1);
    const double left = kWidth / 2.0 - 320, top = kHeight / 2.0 - 281;
    auto frame = [&](double x, double y, double w, Rgb colour) {
        c.roundedRect(x, y, w, 60, 2);
        c.fillStroke(colour, kInk, 4);
    };
    frame(left, top + 5, 640, Rgb{0xe8407a});
    c.text("Demo songs", left + 100, top + 35, TextLook{24, kWhite, kInk, 0});
    frame(left + 15, top + 75, 610, Rgb{0xe8407a});
    c.text("Hikari no Matsuri", left + 130, top + 105, TextLook{24, kWhite, kInk, 0});
    const int levels[4] = {3, 5, 7, 9}, crowns[4] = {4, 2, 1, 0};
    for (int r = 0; r < 4; ++r) {
        double x = left + 60, y = top + 145 + r * 80;
        frame(x, y, 580, Rgb{0xe8407a});
        mark.cell(c, crowns[r], x + 14 + 24, y + 30);
        const int slots[4] = {5, 7, 8, 10};
        for (int j = 10; j >= 0; --j) {
            // Stars run from right to left as j grows, filled below the level and empty up to the
            // slot of the row. At r = 0, level 3, j = 10 to 6 are skipped, 5 to 3 are empty and 2
            // to 0 filled.
            if (j >= levels[r] && j > slots[r]) continue;
            star.cell(c, j < levels[r] ? 1 : 0, x + 560 - j * kStarCell - kStarCell / 2.0, y + 28);
        }
        // In ASCII ':' follows '9', so ':' - '0' is 10, the cell after the digits; the row whose
        // clear mark is cell 0 shows it in place of a score.
        const char* text = crowns[r] ? "985000" : ":";
        std::vector<int> cells;
        for (const char* p = text; *p; ++p) cells.push_back(*p - '0');
        hiscore.number(c, cells, x + 580, y + 70, 0.8);
    }
    Sheet settings(out.resources() + "settings.png");
    for (int i = 0; i < 3; ++i) {
        double cx = kWidth - 60 - 90 * i, cy = kHeight - 55;
        c.roundedRect(cx - 40, cy - 40, 80, 80, 6);
        c.fillStroke(Rgb{0x00e0e0}, kInk, 4);
        Sheet(out.resources() + (i == 0   ? "settings.png"
                                 : i == 1 ? "help.png"
                                          : "star.png"))
            .cell(c, 0, cx, cy);
    }
    return c.save(path);
}

}  // namespace

bool writeLayoutPreviews(const Output& out, const std::string& stem) {
    // The && stops at the first preview that fails, and those saved before it stay on disk.
    return previewPlay(out, stem + "-play.png") && previewResult(out, stem + "-result.png") &&
           previewSongSelect(out, stem + "-select.png");
}

}  // namespace art
