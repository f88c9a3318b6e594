// The theme's definition files: the master, the part files of the three screens, the sound file
// and the dancer files. Places and grids come from the same constants as the pictures.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Layout.h"
#include "Output.h"
#include "ResultLayout.h"

namespace art {
namespace {

using namespace layout;

// Collects a definition file's lines in memory. Lines land in the file in the order of the calls,
// and nothing reaches the disk until save(), so each writer below fills one object and saves it
// last.
class DefinitionFile {
  public:
    void comment(const std::string& text) { text_ << "// " << text << "\n"; }
    void blank() { text_ << "\n"; }
    // The value is written as it stands, with no quoting. Callers join further fields with commas
    // themselves, as the "#FONT" and "#SE" lines do, so a stray comma in a value would shift the
    // fields after it.
    void command(const std::string& keyword, const std::string& value) {
        text_ << keyword << "," << value << "\n";
    }
    /// A "#PARTS" line. Single pictures get a 1 x 1 grid and no display size.
    void part(const std::string& name, const std::string& file, int x, int y, int w = 0, int h = 0,
              int columns = 1, int rows = 1) {
        // Size comes before grid. A single picture such as BG becomes
        // "#PARTS,BG,play/bg.png,0,0,0,0,1,1": place 0,0, size 0,0 for none given, grid 1 x 1.
        text_ << "#PARTS," << name << "," << file << "," << x << "," << y << "," << w << "," << h << ","
              << columns << "," << rows << "\n";
    }
    void save(Output& out, const std::string& name) {
        // The name may contain a folder, as "dancer/dancer1.csv" does, so the parent is taken from
        // the joined path and not from themeDir(). The join adds no separator.
        std::string path = out.themeDir() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Binary mode keeps "\n" as one byte on Windows too, so the same input gives the same
        // bytes on each platform.
        std::ofstream file(path, std::ios::binary);
        file << text_.str();
        // Writing to a stream that did not open sets its failure state, so this test also covers a
        // file that could not be created.
        if (!file) out.fail(path);
    }

  private:
    std::ostringstream text_;
};

// The names listed here must match those the other writers pass to save(). The dancer files are
// not listed, because play.csv refers to them through its DANCER_ parts.
void writeMaster(Output& out) {
    DefinitionFile f;
    f.comment("Built-in theme, written by tools/theme-art. Regenerate instead of editing by hand.");
    f.command("#ZOVUZEVUV", "default");
    f.command("#NAME", "Default");
    f.command("#RESOLUTION", std::to_string(kWidth) + "," + std::to_string(kHeight));
    f.command("#SINGLE", "play.csv");
    f.command("#SINGLE", "result.csv");
    f.command("#SONGSELECT", "songselect.csv");
    f.command("#SOUND", "sound.csv");
    f.save(out, "default.csv");
}

// Settings such as "#ANIMINTERVAL" and "#NUMBERSPACING" are repeated with new values just ahead of
// the parts they are meant for. Order therefore matters: when moving a part, keep it behind its
// setting.
void writePlay(Output& out) {
    DefinitionFile f;
    f.comment("Play screen. Positions are centres in the 1280 x 720 design, y from the top.");
    f.command("#COLOR", "255,255,255,255");
    f.command("#ANIMINTERVAL", "0");
    f.command("#STRETCHRATE", "1,1");
    f.command("#NUMBERSPACING", "1.0");
    f.command("#BGSCROLLSPEED", "1,0");
    f.command("#MOBJUMPHEIGHT", std::to_string(kMobJump));
    f.command("#NOTEBOUND", "1,200");
    f.command("#TARGETAREA", std::to_string(kTargetArea));
    f.blank();
    f.comment("Background, stage, crowd and dancers");
    f.part("BG", "play/bg.png", 0, 0);
    f.part("BG_MISS", "play/bg_miss.png", 0, 0);
    f.part("BG_CLEAR", "play/bg_clear.png", 0, 0);
    f.part("BG_HOT", "play/bg_hot.png", 0, 0);
    f.part("BGSTAGE", "play/bgstage.png", kWidth / 2, kStageY);
    f.part("BGSTAGE_CLEAR", "play/bgstage_clear.png", kWidth / 2, kStageY);
    f.part("MOB", "play/mob.png", kWidth / 2, kHeight);
    for (int n = 0; n < kDancerCount; ++n) {
        std::string id = std::to_string(n + 1);
        // Array places count from 0, names from 1: n = 0 gives DANCER_1 and dancer/dancer1.csv.
        // writeDancers() builds the same file name over the same count, so change both together.
        // kDancerX and kDancerY need at least kDancerCount entries.
        f.part("DANCER_" + id, "dancer/dancer" + id + ".csv", kDancerX[n], kDancerY[n]);
    }
    f.blank();
    f.comment("Title strip and title");
    f.part("SONGTITLE_HR", "play/songtitle_hr.png", kWidth / 2, kTitleY);
    // The first number after the font file is x, 30 short of the right edge: 1250 in the 1280 wide
    // design. The font is one of the two that main copies into the theme's font folder.
    f.command("#FONT", "SONGTITLE,font/migmix-2p-bold.ttf," + std::to_string(kWidth - 30) + "," +
                           std::to_string(kTitleY) + ",0,30,2,0");
    f.blank();
    f.comment("Lane: position is its centre, size its length and height");
    // All nine pictures take the same centre and size, so they cover the lane exactly. The file
    // name is the part name in lower case: SFIELD_GOGO gives play/sfield_gogo.png.
    for (const char* name : {"SFIELD", "SFIELD_GOGO", "SFIELD_RED", "SFIELD_BLUE", "SFIELD_YELLOW",
                             "SFIELD_HIT", "BRANCH_NORMAL", "BRANCH_EXPERT", "BRANCH_MASTER"}) {
        std::string file = std::string("play/") + name + ".png";
        // std::tolower is undefined for negative values other than EOF, and char may be signed,
        // hence the cast to unsigned char first.
        for (char& ch : file) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        f.part(name, file, kLaneX, kLaneY, kLaneW, kLaneH);
    }
    // The file field stays empty, so the line carries no picture, only a size: 3 wide and as high
    // as the lane.
    f.part("BARLINE", "", 0, 0, 3, kLaneH);
    f.part("SENOTE_HR", "play/senote_hr.png", kLaneX, kCaptionStripY);
    f.part("NOTE", "play/note.png", 0, 0, kNoteCell, kNoteCell, kNoteCols, kNoteRows);
    f.part("SENOTE", "play/senote.png", 0, 0, kCaptionW, kCaptionH, kCaptionCols, 1);
    f.blank();
    f.comment("Lane drum: face (don) and rim (katsu) flashes share the drum's size");
    f.part("MTAIKO", "play/mtaiko.png", kDrumX, kLaneY);
    f.part("MTAIKO_RED", "play/mtaiko_red.png", kDrumX, kLaneY);
    f.part("MTAIKO_BLUE", "play/mtaiko_blue.png", kDrumX, kLaneY);
    f.blank();
    f.comment("Judgement and effects");
    f.part("JUDGE", "play/judge.png", 0, 0, kJudgeW, kJudgeH, 3, 1);
    f.command("#ANIMINTERVAL", "30");
    // Two layers times five kinds give ten parts from just two pictures. The empty kind yields the
    // plain name, EXPLOSION_UPPER, and each kind gets the whole grid of its layer's picture.
    for (const char* layer : {"UPPER", "LOWER"}) {
        std::string file = std::string("play/explosion_") + (layer[0] == 'U' ? "upper" : "lower") + ".png";
        for (const char* kind : {"", "_GREAT", "_GREAT_LARGE", "_GOOD", "_GOOD_LARGE"}) {
            f.part(std::string("EXPLOSION_") + layer + kind, file, 0, 0, kExplosionCell, kExplosionCell,
                   kExplosionCols, kExplosionRows);
        }
    }
    f.command("#ANIMINTERVAL", "50");
    f.part("GOGOFIRE", "play/gogofire.png", 0, 0, kFireCell, kFireCell, kFireCols, kFireRows);
    f.command("#ANIMINTERVAL", "40");
    f.part("SOUL_EXPLOSION", "play/soul_explosion.png", 0, 0, kSoulBurstCell, kSoulBurstCell, kSoulBurstCols,
           kSoulBurstRows);
    f.part("SPLASH_PARTICLE", "play/splash_particle.png", 0, 0);
    f.blank();
    f.comment("Soul gauge: position is the bar's centre, size its length");
    f.part("NORMAGAUGE", "play/normagauge.png", kGaugeX, kGaugeY, kGaugeLength, kGaugeCellH, kGaugeCols,
           kGaugeRows);
    f.command("#ANIMINTERVAL", "100");
    f.part("SOUL", "play/soul.png", 0, 0, kSoulCell, kSoulCell, kSoulCols, 1);
    f.blank();
    f.comment("Characters and course");
    f.command("#ANIMINTERVAL", "80");
    f.part("RUNNER", "play/runner.png", 0, 0, kRunnerCell, kRunnerCell, kRunnerCols, kRunnerRows);
    // Back to 0 after the runner's 80, so that the player character and the parts below do not
    // come under the runner's interval.
    f.command("#ANIMINTERVAL", "0");
    f.part("PLAYERCHAR", "play/playerchar.png", kCharX, kCharY, kCharW, kCharH, kCharCols, kCharRows);
    f.part("PLAYERCHAR_BALLOON", "play/playerchar_balloon.png", kCharX, kCharY, kCharW, kCharH,
           kBalloonCharCols, 1);
    // This line has no picture and gives only the place; the four course pictures below repeat the
    // same place with their own size and a 2 x 1 grid.
    f.part("COURSESYMBOL", "", kCourseX, kCourseY);
    for (const char* course : {"EASY", "NORMAL", "HARD", "ONI"}) {
        std::string file = std::string("play/course_") + course + ".png";
        for (char& ch : file) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        f.part(std::string("COURSESYMBOL_") + course, file, kCourseX, kCourseY, kCourseW, kCourseH, 2, 1);
    }
    f.blank();
    f.comment("Numbers: score and gains on the 73-cell character sheet, counts on digit strips");
    f.command("#STRETCHRATE", "0.8,1");
    f.command("#NUMBERSPACING", "0.9");
    f.part("NUMBER_SCORE", "play/number_score.png", kScoreX, kScoreY, kScoreW, kScoreH, kCharSheetCells, 1);
    // The 0.8 stretch is meant for NUMBER_SCORE alone, so it is set back before the next number
    // part.
    f.command("#STRETCHRATE", "1,1");
    f.command("#NUMBERSPACING", "0.85");
    f.part("NUMBER_ADDSCORE", "play/number_addscore.png", kScoreX, kAddScoreY, kAddScoreW, kAddScoreH,
           kCharSheetCells, 1);
    f.part("NUMBER_COMBO", "play/number_combo.png", kDrumX, kLaneY, kComboW, kComboH, 10, 1);
    f.command("#NUMBERSPACING", "0.8");
    f.part("NUMBER_COMBO_LARGE", "play/number_combo_large.png", kDrumX, kLaneY, kComboLargeW, kComboLargeH,
           10, 1);
    f.command("#NUMBERSPACING", "0.9");
    // Offset of the digits from the bubble's centre, 30 to the right and 8 down, shared by three
    // of the four bubbles. BALLOON_POTATO's count uses 9 to the right instead. All four counts
    // read the same digit strip.
    const int numberX = kBubbleX + 30, numberY = kBubbleY + 8;
    f.part("BALLOON_ROLL", "play/balloon_roll.png", kBubbleX, kBubbleY);
    f.part("NUMBER_ROLL", "play/number_count.png", numberX, numberY, kCountW, kCountH, 10, 1);
    f.part("BALLOON_BURST", "play/balloon_burst.png", kBubbleX, kBubbleY);
    f.part("NUMBER_BURST", "play/number_count.png", numberX, numberY, kCountW, kCountH, 10, 1);
    f.part("BALLOON_POTATO", "play/balloon_potato.png", kBubbleX, kBubbleY);
    f.part("NUMBER_POTATO", "play/number_count.png", kBubbleX + 9, numberY, kCountW, kCountH, 10, 1);
    f.part("BALLOON_COMBO", "play/balloon_combo.png", kBubbleX, kBubbleY);
    f.part("NUMBER_COMBO_BALLOON", "play/number_count.png", numberX, numberY, kCountW, kCountH, 10, 1);
    f.command("#NUMBERSPACING", "1.0");
    f.save(out, "play.csv");
}

void writeResult(Output& out) {
    using namespace result;
    DefinitionFile f;
    f.comment("Result screen. Number places are their right ends less half a score digit.");
    f.command("#COLOR", "255,255,255,255");
    f.command("#NUMBERSPACING", "1.0");
    // Full-screen pictures here and in writeSongSelect() are placed by the middle of the screen,
    // whereas the BG parts of play.csv use 0,0.
    f.part("RESULT_BG_CLEAR", "result/bg_clear.png", kWidth / 2, kHeight / 2);
    f.part("RESULT_BG_FAILURE", "result/bg_failure.png", kWidth / 2, kHeight / 2);
    f.part("RESULT_BOARD_P1", "result/board.png", kBoardX, kBoardY);
    f.part("RESULT_GAUGE_P1", "result/gauge.png", kResultGaugeX, kResultGaugeY, kResultGaugeLength,
           kResultGaugeRowH, 1, 2);
    // The message takes the gauge's own place, so moving the gauge moves both.
    f.part("RESULT_MSG_P1", "result/message.png", kResultGaugeX, kResultGaugeY, kMessageW, kMessageH, 1, 2);
    f.part("RESULT_EMBLEM_P2", "result/emblem.png", kEmblemX, kEmblemY);
    f.part("RESULT_FULLCOMBO_P1", "result/fullcombo.png", kFullComboX, kFullComboY);
    f.part("RESULT_NEWRECORD_P1", "result/newrecord.png", kNewRecordX, kNewRecordY);
    // This and the next six lines name no picture and no size; they only give the place of each
    // number.
    f.part("RESULT_SCORE_P1", "", kScore.x, kScore.y);
    f.part("RESULT_MAXCOMBO_P1", "", kMaxCombo.x, kMaxCombo.y);
    f.part("RESULT_GREAT_P1", "", kGreat.x, kGreat.y);
    f.part("RESULT_GOOD_P1", "", kGood.x, kGood.y);
    f.part("RESULT_BAD_P1", "", kBad.x, kBad.y);
    f.part("RESULT_ROLL_P1", "", kRoll.x, kRoll.y);
    f.part("RESULT_RATE_P1", "", kRate.x, kRate.y);
    f.comment("FONT_S: its position gives the cell division (10 x 1), its grid the plain-digit choice");
    f.part("FONT_S", "result/font_s.png", 10, 1, kResultDigitW, kResultDigitH, 10, 1);
    // The play layout has a kTitleY too, used in writePlay(), so the result:: prefix is needed to
    // pick this screen's value.
    f.command("#FONT", "RESULT_SONGTITLE,font/migmix-1p-bold.ttf," + std::to_string(result::kTitleX) + "," +
                           std::to_string(result::kTitleY) + ",0,40,3,0");
    f.save(out, "result.csv");
}

void writeSongSelect(Output& out) {
    DefinitionFile f;
    f.comment("Song select. CLEARMARK and SONGSELECT_STAR give their cell division as position.");
    f.command("#COLOR", "255,255,255,255");
    f.command("#NUMBERSPACING", "1.0");
    f.part("SONGSELECT_BG", "select/bg.png", kWidth / 2, kHeight / 2);
    // The cell division 2,1 stands twice, as position and as grid. It is typed by hand here, so a
    // change to the strip needs both pairs edited; CLEARMARK takes both from kClearMarkCells.
    f.part("SONGSELECT_STAR", "select/star.png", 2, 1, kStarCell, kStarCell, 2, 1);
    f.part("CLEARMARK", "select/clearmark.png", kClearMarkCells, 1, kClearMarkCell, kClearMarkCell,
           kClearMarkCells, 1);
    f.part("RESULT_BLIND", "common/blind.png", kWidth / 2, kHeight / 2);
    f.save(out, "songselect.csv");
}

void writeSound(Output& out) {
    DefinitionFile f;
    f.comment("Drum sounds and voices (made by tools/ with the theme's other sounds).");
    f.command("#SE", "DONG,se/dong.wav");
    f.command("#SE", "KA,se/ka.wav");
    f.command("#SE", "BALLOON,se/balloon.wav");
    f.command("#SE", "BRANCHUP,se/branch_up.wav");
    f.command("#SE", "BRANCHDOWN,se/branch_down.wav");
    // The last field is the combo count. 50 stands outside the loop because the loop runs in steps
    // of 100.
    f.command("#SE", "COMBOVOICE,se/combo50.ogg,50");
    // The end is included, so this gives ten lines, 100 to 1000. For 300 the line is
    // "#SE,COMBOVOICE,se/combo300.ogg,300".
    for (int combo = 100; combo <= 1000; combo += 100) {
        f.command("#SE", "COMBOVOICE,se/combo" + std::to_string(combo) + ".ogg," + std::to_string(combo));
    }
    f.comment("Full combo: file, unused, delay in milliseconds after the song's end");
    f.command("#SE", "FULLCOMBOVOICE,se/fullcombo.ogg,0,1000");
    f.save(out, "sound.csv");
}

// Writes one file per dancer, alike except for the number in the names.
void writeDancers(Output& out) {
    for (int n = 0; n < kDancerCount; ++n) {
        DefinitionFile f;
        std::string id = std::to_string(n + 1);
        // The word "eight" is fixed text, while the lines below follow kDancerCols and
        // kDancerRows. Change it along with the grid.
        f.comment("Dancer " + id + ": one pose per beat, all eight in eight beats.");
        f.command("#LOOPBEAT", std::to_string(kDancerCols * kDancerRows));
        f.command("#MOVETYPE", "0");
        // The picture is named without its folder, unlike the paths in play.csv.
        f.command("#IMAGE",
                  "dancer" + id + ".png," + std::to_string(kDancerCols) + "," + std::to_string(kDancerRows));
        for (int frame = 0; frame < kDancerCols * kDancerRows; ++frame) {
            // Turns the running number into column, then row, going through the sheet row by row.
            // With four columns, frame 5 would give "1,1": second column, second row.
            f.command("#FRAME",
                      std::to_string(frame % kDancerCols) + "," + std::to_string(frame / kDancerCols));
        }
        f.save(out, "dancer/dancer" + id + ".csv");
    }
}

}  // namespace

// Each writer builds and saves its own files and reads none of the others, so their order does not
// affect the contents. Failures are gathered in out; main prints them at the end and returns 1.
void writeThemeFiles(Output& out) {
    writeMaster(out);
    writePlay(out);
    writeResult(out);
    writeSongSelect(out);
    writeSound(out);
    writeDancers(out);
}

}  // namespace art
