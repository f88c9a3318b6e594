/*
 * Runs small theme files through the reader and checks the fields it fills. A test writes the
 * files into the temporary chart folder and lets checkDirectory read the master, whose lines lead
 * on to part, sound and dancer files. A part keeps its picture's name only when that file exists,
 * so pictures are written as a single "x" that nobody decodes. A new reading clears the fields of
 * the one before, which lets one test loop over many cases. The last test needs no reader and
 * checks the tables of names.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <string>
#include <utility>
#include <vector>

#include "ThemeFixture.h"
#include "engine/Director.h"
#include "host/DesktopPlatform.h"
#include "support/CommaLocale.h"

namespace {

using engine::Color4B;
using engine::Size;
using engine::Vec2;

// Feeds the reader from the chart folder. Files stay there from one read to the next within a
// test, so a loop over cases has to write again each file whose content changes.
class ThemeReading : public ThemeTest {
  protected:
    /// Writes the master and the other theme files (names relative to the theme folder), then
    /// reads the chart folder's theme.
    void read(const std::string& master,
              const std::vector<std::pair<std::string, std::string>>& others = {}) {
        writeMaster(master);
        // Written before checkDirectory, because the reader opens these files while it goes
        // through the master.
        for (const auto& [name, text] : others) charts.write("theme/default/" + name, text);
        theme->checkDirectory(charts.path());
    }
    /// Reads a master that only includes one part file with `text`.
    void readParts(const std::string& text) { read("#SINGLE,parts.csv\n", {{"parts.csv", text}}); }
};

}  // namespace

// The byte order mark, the blanks before "#SINGLE" and the carriage return after it must not keep
// the lines from being read. A name inside an included file counts from that file's own folder:
// "bg.png" in select/select.csv becomes "select/bg.png" below the theme folder.
TEST_F(ThemeReading, MasterFillsItsFieldsAndReadsTheFilesItNames) {
    read(
        "\xEF\xBB\xBF// a comment line\n"
        "#ZOVUZEVUV,theme-7,ignored\n"
        "#NAME,Test Theme\n"
        "#RESOLUTION,1280,720\n"
        "  \t#SINGLE,play.csv   \r\n"
        "#COUPLE,couple.csv\n"
        "#SONGSELECT,select/select.csv\n"
        "#SOUND,sound/se.csv\n",
        {{"play.csv", "#PARTS,NOTE,note.png,10,20,64,64,12,1\n"},
         {"note.png", "x"},
         {"couple.csv", "#PARTS,BG,note.png\n"},
         {"select/select.csv", "#PARTS,SONGSELECT_BG,bg.png,3,4\n"},
         {"select/bg.png", "x"},
         {"sound/se.csv", "#SE,DONG,don.wav\n"}});
    EXPECT_EQ(theme->themeId, "theme-7");
    EXPECT_EQ(theme->themeName, "Test Theme");
    EXPECT_EQ(theme->resolution, Size(1280, 720));
    const ImageParts& note = theme->part(ThemePart::NOTE);
    EXPECT_EQ(note.file, themeDir() + "note.png");
    EXPECT_EQ(note.position, Vec2(10, 20));
    EXPECT_EQ(note.size, Size(64, 64));
    EXPECT_EQ(note.grid, Size(12, 1));
    EXPECT_EQ(theme->part(ThemePart::BG).file, "");  // "#COUPLE" is not read
    EXPECT_EQ(theme->part(ThemePart::SONGSELECT_BG).file, themeDir() + "select/bg.png");
    EXPECT_EQ(theme->donSound, themeDir() + "sound/don.wav");
}

TEST_F(ThemeReading, ResolutionAndScale) {
    struct Case {
        std::string line;
        Size resolution, scale;
    } cases[] = {
        {"#RESOLUTION,1280,720", {1280, 720}, {1.5f, 1.5f}},
        {"#RESOLUTION,640", {640, 0}, {3.f, 1.f}},
        {"#RESOLUTION,,360", {0, 360}, {1.f, 3.f}},
        {"#NAME,no resolution", {0, 0}, {1.f, 1.f}},
    };
    for (const auto& c : cases) {
        read(c.line + "\n");
        EXPECT_EQ(theme->resolution, c.resolution) << c.line;
        EXPECT_EQ(theme->getScale({1920, 1080}), c.scale) << c.line;
    }
}

// Theme files write "." whatever the desktop's locale writes.
TEST_F(ThemeReading, DecimalsIgnoreTheUserLocale) {
    test::CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be had";
    charts.write("theme/default/note.png", "x");
    // Both files are read while the comma locale is active. A reader that followed it would stop
    // at the point and give 1280 for "1280.5".
    read("#RESOLUTION,1280.5,720.25\n#SINGLE,parts.csv\n",
         {{"parts.csv", "#NUMBERSPACING,0.75\n#PARTS,NOTE,note.png,10.5,20.5\n"}});
    EXPECT_EQ(theme->resolution, Size(1280.5f, 720.25f));
    EXPECT_FLOAT_EQ(theme->part(ThemePart::NOTE).numberSpacing, 0.75f);
    EXPECT_EQ(theme->part(ThemePart::NOTE).position, engine::Vec2(10.5f, 20.5f));
}

TEST_F(ThemeReading, ScaleFollowsTheDirectorsWindowSize) {
    read("#RESOLUTION,640,360\n");
    // Without an argument getScale takes the director's size: 1600 / 640 = 2.5 and 720 / 360 = 2.
    engine::Director::getInstance().setDesignResolutionSize(1600, 720);
    EXPECT_EQ(theme->getScale(), Size(2.5f, 2.f));
    // The director is shared by the whole program, so it is dropped here to keep this size out of
    // later tests.
    engine::Director::destroyInstance();
}

// The fields after the part's name are file, x, y, width, height, columns and rows, and they count
// by position: the empty ones in the NOTE line leave the position at 0 and do not move 64 forward.
// Anything after the rows, such as the 99, is ignored.
TEST_F(ThemeReading, PartsLineKeepsEmptyFieldsAndLaterLinesOverrideOnlyWhatTheyGive) {
    charts.write("theme/default/note.png", "x");
    charts.write("theme/default/lane.png", "x");
    charts.write("theme/default/lane2.png", "x");
    readParts(
        "#PARTS,NOTE,note.png,,,64,64,12,1\n"
        "#PARTS,SFIELD,lane.png,10,20,30,40,2,3,99\n"
        "#ANIMINTERVAL,50\n"
        "#PARTS,SFIELD,lane2.png\n"
        "#PARTS,JUDGE,note.png,5,6\n"
        "#PARTS,JUDGE,,7\n"
        "#PARTS,RUNNER,note.png,1,2,3,4,5,6\n"
        "#PARTS,RUNNER,missing.png\n");
    const ImageParts& note = theme->part(ThemePart::NOTE);
    EXPECT_EQ(note.position, Vec2(0, 0));
    EXPECT_EQ(note.size, Size(64, 64));
    EXPECT_EQ(note.grid, Size(12, 1));
    const ImageParts& lane = theme->part(ThemePart::SFIELD);
    // The second SFIELD line gives only a file, so the numbers of the first one stay.
    EXPECT_EQ(lane.file, themeDir() + "lane2.png");
    EXPECT_EQ(lane.position, Vec2(10, 20));
    EXPECT_EQ(lane.size, Size(30, 40));
    EXPECT_EQ(lane.grid, Size(2, 3));
    // No interval was set yet at the first SFIELD line; the second one picked up the 50 given
    // between them.
    EXPECT_EQ(lane.animInterval, 50);
    // An empty file field names the theme folder plus a space, which does not exist.
    const ImageParts& judge = theme->part(ThemePart::JUDGE);
    EXPECT_EQ(judge.file, "");
    // x comes from the second line and y from the first, which the second does not reach.
    EXPECT_EQ(judge.position, Vec2(7, 6));
    const ImageParts& runner = theme->part(ThemePart::RUNNER);
    // A file that does not exist empties the name set by the earlier line, while that line's
    // numbers stay.
    EXPECT_EQ(runner.file, "");
    EXPECT_EQ(runner.grid, Size(5, 6));
}

// Names must match exactly, in case and in blanks, so "note" and " NOTE" are as unknown as
// "NOT_A_PART". With the unknown font and the missing picture that makes five problems, logged in
// the order of their lines.
TEST_F(ThemeReading, UnknownPartAndFontNamesChangeNothing) {
    charts.write("theme/default/note.png", "x");
    std::vector<ThemeProblem> problems;
    theme->setProblemLog(&problems);
    readParts(
        "#COLOR,1,2,3,4\n"
        "#PARTS,NOT_A_PART,note.png,1,2,3,4,5,6\n"
        "#PARTS,note,note.png\n"
        "#PARTS, NOTE,note.png\n"
        "#FONT,TITLE,f.ttf,1,2,3,4,5,6\n"
        "#PARTS,CLEARMARK,gone.png\n"
        "#PARTS,BARLINE,,0,0,3,130\n");  // an empty file field is no problem
    for (int i = 0; i < kThemePartCount; ++i) {
        // These two are named correctly above, so their lines do change them.
        if (i == static_cast<int>(ThemePart::CLEARMARK) || i == static_cast<int>(ThemePart::BARLINE))
            continue;
        EXPECT_EQ(theme->parts[i].file, "") << kThemePartNames[i];
        // "#COLOR" set 1,2,3,4 before the bad lines, so a part changed by mistake would show that
        // colour instead of the default.
        EXPECT_EQ(theme->parts[i].color, (Color4B{0, 0, 0, 255})) << kThemePartNames[i];
        EXPECT_EQ(theme->parts[i].position, Vec2()) << kThemePartNames[i];
    }
    for (const auto& font : theme->fonts) EXPECT_FALSE(font.defined);
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0].kind, ThemeProblem::Kind::UnknownPart);
    EXPECT_EQ(problems[0].name, "NOT_A_PART");
    // Lines count from 1, and "#COLOR" is the first.
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].themeFile, themeDir() + "parts.csv");
    EXPECT_EQ(problems[2].name, " NOTE");
    EXPECT_EQ(problems[3].kind, ThemeProblem::Kind::UnknownFont);
    EXPECT_EQ(problems[4].kind, ThemeProblem::Kind::MissingFile);
    EXPECT_EQ(problems[4].name, themeDir() + "gone.png");
}

// The colour, interval, stretch and spacing lines change a running state, and a "#PARTS" line
// copies what holds at that moment. The state follows the order of reading and not the file: the
// 99 set in sub/inc.csv still holds for NUMBER_BURST after the include, and for SOUL in
// second.csv.
TEST_F(ThemeReading, PartsTakeTheParseStateOfTheMomentTheirLineIsRead) {
    charts.write("theme/default/n.png", "x");
    read("#SINGLE,first.csv\n#SINGLE,second.csv\n",
         {{"first.csv",
           "#PARTS,NUMBER_ADDSCORE,n.png\n"
           "#COLOR,255,128,0\n"
           "#ANIMINTERVAL,40\n"
           "#STRETCHRATE,1.5,2\n"
           "#NUMBERSPACING,0.75\n"
           "#PARTS,NUMBER_SCORE,n.png\n"
           "#COLOR,1,2,3,4\n"
           "#PARTS,NUMBER_COMBO,n.png\n"
           "#INCLUDE,sub/inc.csv\n"
           "#PARTS,NUMBER_BURST,n.png\n"},
          {"sub/inc.csv", "#ANIMINTERVAL,99\n#PARTS,NUMBER_ROLL,../n.png\n"},
          {"second.csv", "#PARTS,SOUL,n.png\n"}});
    struct Case {
        ThemePart part;
        Color4B color;
        int32_t animInterval;
        Size stretchRate;
        // The spacing tells the two kinds of default apart: the running state starts at 1, which
        // NUMBER_ADDSCORE copies, while a part that no line names has 0.
        float numberSpacing;
    } cases[] = {
        {ThemePart::NUMBER_ADDSCORE, {0, 0, 0, 255}, 0, {0, 0}, 1.f},
        {ThemePart::NUMBER_SCORE, {255, 128, 0, 255}, 40, {1.5f, 2.f}, 0.75f},
        {ThemePart::NUMBER_COMBO, {1, 2, 3, 4}, 40, {1.5f, 2.f}, 0.75f},
        {ThemePart::NUMBER_ROLL, {1, 2, 3, 4}, 99, {1.5f, 2.f}, 0.75f},
        {ThemePart::NUMBER_BURST, {1, 2, 3, 4}, 99, {1.5f, 2.f}, 0.75f},
        {ThemePart::SOUL, {1, 2, 3, 4}, 99, {1.5f, 2.f}, 0.75f},
        // never named: the part's own defaults, not the parse state
        {ThemePart::NUMBER_POTATO, {0, 0, 0, 255}, 0, {0, 0}, 0.f},
    };
    for (const auto& c : cases) {
        const ImageParts& p = theme->part(c.part);
        SCOPED_TRACE(kThemePartNames[static_cast<int>(c.part)]);
        EXPECT_EQ(p.color, c.color);
        EXPECT_EQ(p.animInterval, c.animInterval);
        EXPECT_EQ(p.stretchRate, c.stretchRate);
        EXPECT_FLOAT_EQ(p.numberSpacing, c.numberSpacing);
    }
    // The folder and the name are joined as text, so the ".." stays in the path.
    EXPECT_EQ(theme->part(ThemePart::NUMBER_ROLL).file, themeDir() + "sub/../n.png");
}

// Values are cut to eight bits, not clamped: 256 gives 0, -1 and 511 give 255, 1024 gives 0. Empty
// fields are skipped here, unlike in a "#PARTS" line, so "10,,20" sets red and green. A short list
// leaves the remaining channels as they were.
TEST_F(ThemeReading, ColorKeepsTheLowByteOfEachOfUpToFourValues) {
    struct Case {
        std::string lines;
        Color4B color;
    } cases[] = {
        {"#COLOR,255,128,0", {255, 128, 0, 255}},   {"#COLOR,256,-1,511,1024", {0, 255, 255, 0}},
        {"#COLOR,10,,20", {10, 20, 0, 255}},        {"#COLOR,1,2,3,4,5", {1, 2, 3, 4}},
        {"#COLOR,9,9,9,9\n#COLOR,7", {7, 9, 9, 9}}, {"#COLOR", {0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        readParts(c.lines + "\n");
        // partColor is the running state itself, so no "#PARTS" line is needed to see it.
        EXPECT_EQ(theme->partColor, c.color) << c.lines;
    }
}

TEST_F(ThemeReading, TargetAreaIsUndoneByALineDirectlyAfterItThatBeginsWithAComma) {
    struct Case {
        std::string following;
        int32_t targetArea;
    } cases[] = {
        {",12", 0}, {"   ,12", 0}, {"", 40}, {"12", 40}, {"#NOTEBOUND,1,2", 40}, {"x\n,12", 40},
    };
    // Only the line right after "#TARGETAREA" can undo it, and blanks before its comma make no
    // difference. With "x" in between, the same ",12" comes too late and the 40 stays.
    for (const auto& c : cases) {
        readParts("#TARGETAREA,40\n" + c.following + "\n");
        EXPECT_EQ(theme->targetArea, c.targetArea) << c.following;
    }
    // The leading number counts, sign included, and the text behind it is dropped.
    readParts("#TARGETAREA,-15px\n");
    EXPECT_EQ(theme->targetArea, -15);
}

TEST_F(ThemeReading, OneNumberKeywordsReadTheirFirstTokenUnlessTheWholeValueCounts) {
    charts.write("theme/default/n.png", "x");
    // "#TARGETAREA" and "#NUMBERSPACING" convert the whole value; the others read their first
    // token, so a missing one leaves the field as it was.
    struct Case {
        std::string lines;
        int32_t animInterval;
        float mobJumpHeight, numberSpacing;
        int32_t targetArea;
    } cases[] = {
        {"#ANIMINTERVAL,40\n#ANIMINTERVAL", 40, 0, 1, 0},    {"#ANIMINTERVAL,,25", 25, 0, 1, 0},
        {"#MOBJUMPHEIGHT,12\n#MOBJUMPHEIGHT,", 0, 12, 1, 0}, {"#MOBJUMPHEIGHT,,7.5", 0, 7.5f, 1, 0},
        {"#NUMBERSPACING,0.5\n#NUMBERSPACING", 0, 0, 0, 0},  {"#NUMBERSPACING,,0.5", 0, 0, 0, 0},
        {"#TARGETAREA,40\n#TARGETAREA", 0, 0, 1, 0},         {"#TARGETAREA,,40", 0, 0, 1, 0},
    };
    // A doubled comma shows the difference: the first token of ",25" is 25, since empty tokens are
    // skipped, but ",0.5" taken whole does not begin with a number and gives 0.
    for (const auto& c : cases) {
        // The part line comes last so that SOUL copies the interval and spacing that the case has
        // left behind.
        readParts(c.lines + "\n#PARTS,SOUL,n.png\n");
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(theme->part(ThemePart::SOUL).animInterval, c.animInterval);
        EXPECT_FLOAT_EQ(theme->mobJumpHeight, c.mobJumpHeight);
        EXPECT_FLOAT_EQ(theme->part(ThemePart::SOUL).numberSpacing, c.numberSpacing);
        EXPECT_EQ(theme->targetArea, c.targetArea);
    }
}

TEST_F(ThemeReading, OtherPartFileKeywords) {
    readParts(
        "#BGSCROLLSPEED,1.5,-2\n"
        "#NOTEBOUND,1,120,9\n"
        "#MOBJUMPHEIGHT,33.5\n"
        "#FONT,RESULT_SONGTITLE,font.ttf,100,200,9,30,2,7\n"
        "#FONT,SONGTITLE,,,5\n"
        "#FONT,SONGSELECT_SONGTITLE\n");
    EXPECT_EQ(theme->bgScrollSpeed, Vec2(1.5f, -2.f));
    // Two values are kept; the 9 is dropped.
    EXPECT_EQ(theme->noteBound, (std::array<int32_t, 2>{1, 120}));
    EXPECT_FLOAT_EQ(theme->mobJumpHeight, 33.5f);
    // The 9 between y and the font size reaches none of the fields checked here.
    const FontParts& result = theme->fonts[1];
    EXPECT_TRUE(result.defined);
    EXPECT_EQ(result.file, themeDir() + "font.ttf");
    EXPECT_EQ(result.position, Vec2(100, 200));
    EXPECT_FLOAT_EQ(result.fontSize, 30);
    EXPECT_FLOAT_EQ(result.outlineWidth, 2);
    EXPECT_FLOAT_EQ(result.spare, 7);
    EXPECT_EQ(result.color, (Color4B{0, 0, 0, 255}));
    const FontParts& title = theme->fonts[0];
    // A font keeps its file name whether or not the file exists, so the blank that stands for an
    // empty field remains, where a part would end with no name.
    EXPECT_EQ(title.file, themeDir() + " ");
    EXPECT_EQ(title.position, Vec2(0, 5));
    // The bare name is enough to define the font, and with no file field at all its file stays
    // empty.
    EXPECT_TRUE(theme->fonts[3].defined);
    EXPECT_EQ(theme->fonts[3].file, "");
    EXPECT_FALSE(theme->fonts[2].defined);
}

TEST_F(ThemeReading, SoundFileTokens) {
    // Sound names are stored without looking for the files, none of which is written here. A later
    // line for the same sound wins, but "#SE,KA" without a file changes nothing. In "#SECRET" the
    // C counts as the separator, which leaves "RET" as the name, and that matches no sound.
    read("#SOUND,se/se.csv\n", {{"se/se.csv",
                                 "#SE,DONG,don.wav\n"
                                 "#SE,KA,ka.wav\n"
                                 "#SE,BALLOON,balloon.wav\n"
                                 "#SE,BRANCHUP,up.wav\n"
                                 "#SE,BRANCHDOWN,down.wav\n"
                                 "#SE,COMBOVOICE,v50.wav,50\n"
                                 "#SE,COMBOVOICE,nocombo.wav\n"
                                 "#SE,COMBOVOICE,v100.wav,100,extra\n"
                                 "#SE,FULLCOMBOVOICE,fc.wav,x,1500\n"
                                 "#SE,FULLCOMBOVOICE,three.wav,x\n"
                                 "#SE,SHOUT,shout.wav\n"
                                 "#SE,KA\n"
                                 "#SE;DONG,late.wav\n"
                                 "#SECRET,DONG,secret.wav\n"
                                 "#SOUND,DONG,sound.wav\n"}});
    const std::string dir = themeDir() + "se/";
    EXPECT_EQ(theme->donSound, dir + "late.wav");  // any fourth character separates
    EXPECT_EQ(theme->kaSound, dir + "ka.wav");
    EXPECT_EQ(theme->balloonSound, dir + "balloon.wav");
    EXPECT_EQ(theme->branchUpSound, dir + "up.wav");
    EXPECT_EQ(theme->branchDownSound, dir + "down.wav");
    // The voice without a combo number is left out, and the field after the number is ignored.
    ASSERT_EQ(theme->comboVoices.size(), 2u);
    EXPECT_EQ(theme->comboVoices[0].file, dir + "v50.wav");
    EXPECT_EQ(theme->comboVoices[0].value, 50);
    EXPECT_EQ(theme->comboVoices[1].file, dir + "v100.wav");
    EXPECT_EQ(theme->comboVoices[1].value, 100);
    EXPECT_EQ(theme->fullComboVoice.file, dir + "fc.wav");
    // The number is the third value of this line, after the file and one that is skipped.
    // "three.wav" has no third value, so the earlier line stays in force.
    EXPECT_EQ(theme->fullComboVoice.value, 1500);
}

TEST_F(ThemeReading, ReadingAgainStartsFromACleanTheme) {
    read("#NAME,first\n#SOUND,se.csv\n", {{"se.csv", "#SE,COMBOVOICE,a.wav,50\n#SE,DONG,d.wav\n"}});
    ASSERT_EQ(theme->comboVoices.size(), 1u);
    read("#SOUND,se.csv\n", {{"se.csv", "#SE,COMBOVOICE,b.wav,100\n"}});
    // Voices are added to a list within one reading, so a list that was not cleared would hold two
    // here.
    ASSERT_EQ(theme->comboVoices.size(), 1u);
    EXPECT_EQ(theme->comboVoices[0].file, themeDir() + "b.wav");
    EXPECT_EQ(theme->comboVoices[0].value, 100);
    EXPECT_EQ(theme->themeName, "");
    EXPECT_EQ(theme->donSound, "");
}

TEST_F(ThemeReading, DancerFileImagesFramesAndMoveTypes) {
    // A dancer file also works by running state: "#IMAGE" sets the picture and grid, "#MOVETYPE"
    // the move that the following frames are added to. Before either line, frames go to move 0
    // with no picture and a 1 x 1 grid.
    read("#SINGLE,parts.csv\n", {{"parts.csv",
                                  "#PARTS,DANCER_1,dancer/d1.csv,100,200\n"
                                  "#PARTS,DANCER_3,dancer/missing.csv\n"
                                  "#PARTS,DANCER_5,dancer/d5.csv\n"},
                                 {"dancer/d1.csv",
                                  "#FRAME,5,6\n"
                                  "#LOOPBEAT,8\n"
                                  "#IMAGE,sheet.png,4,2\n"
                                  "#FRAME,3,1\n"
                                  "#FRAME,,1\n"
                                  "#MOVETYPE,7\n"
                                  "#IMAGE,other.png\n"
                                  "#FRAME,1\n"
                                  "#MOVETYPE,-1,ignored\n"
                                  "#FRAME,2,2\n"
                                  "#MOVETYPE\n"},
                                 {"dancer/d5.csv", "#MOVETYPE,1\n"}});
    const DancerAnimation& d = theme->dancers[0];
    EXPECT_EQ(theme->part(ThemePart::DANCER_1).position, Vec2(100, 200));
    // The folder is kept once for the dancer, while its frames hold the bare picture names. These
    // pictures are never written, so their absence does not stop the frames from being stored.
    EXPECT_EQ(d.directory, themeDir() + "dancer/");
    EXPECT_FLOAT_EQ(d.loopBeat, 8);
    struct Expected {
        std::string image;
        Size grid;
        int32_t column, row;
    };
    auto check = [](const std::vector<DancerFrame>& frames, const std::vector<Expected>& expected) {
        // A failed ASSERT returns from this lambda alone, which keeps the loop below from running
        // past the shorter list.
        ASSERT_EQ(frames.size(), expected.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(frames[i].image, expected[i].image);
            EXPECT_EQ(frames[i].grid, expected[i].grid);
            EXPECT_EQ(frames[i].column, expected[i].column);
            EXPECT_EQ(frames[i].row, expected[i].row);
        }
    };
    // "#FRAME,,1" keeps its empty first field, giving column 0 and row 1. "other.png" comes
    // without a grid and goes back to 1 x 1 instead of keeping 4 x 2.
    check(d.moves[0].frames, {{"", {1, 1}, 5, 6},
                              {"sheet.png", {4, 2}, 3, 1},
                              {"sheet.png", {4, 2}, 0, 1},
                              {"other.png", {1, 1}, 2, 2}});
    // The move type is clamped: 7 becomes 2, where this frame lands, and the later -1 becomes 0,
    // which gets the frame 2,2. A missing row counts as 0.
    check(d.moves[2].frames, {{"other.png", {1, 1}, 1, 0}});
    EXPECT_TRUE(d.moves[0].defined);
    EXPECT_FALSE(d.moves[1].defined);
    EXPECT_TRUE(d.moves[2].defined);
    EXPECT_TRUE(d.moves[1].frames.empty());
    // A part naming a missing dancer file leaves its dancer at the defaults.
    EXPECT_EQ(theme->dancers[2].directory, "");
    EXPECT_FLOAT_EQ(theme->dancers[2].loopBeat, 16);
    // A "#MOVETYPE" line defines its move even when no frame follows.
    EXPECT_TRUE(theme->dancers[4].moves[1].defined);
    EXPECT_FLOAT_EQ(theme->dancers[4].loopBeat, 16);
}

// A line without a number leaves the beat alone: 16, the default, when nothing was set before, or
// the 6 of the line above. An empty token is skipped, so ",,4" gives 4.
TEST_F(ThemeReading, LoopBeatReadsItsFirstToken) {
    struct Case {
        std::string lines;
        float loopBeat;
    } cases[] = {
        {"#LOOPBEAT,4", 4},
        {"#LOOPBEAT,,4", 4},
        {"#LOOPBEAT", 16},
        {"#LOOPBEAT,6\n#LOOPBEAT,", 6},
    };
    for (const auto& c : cases) {
        read("#SINGLE,parts.csv\n",
             {{"parts.csv", "#PARTS,DANCER_2,d.csv\n"}, {"d.csv", c.lines + "\n#FRAME,1,0\n"}});
        EXPECT_FLOAT_EQ(theme->dancers[1].loopBeat, c.loopBeat) << c.lines;
        // The frame stands after the beat lines, so its presence shows that reading went on past
        // them.
        EXPECT_EQ(theme->dancers[1].moves[0].frames.size(), 1u) << c.lines;
    }
}

TEST_F(ThemeReading, SelfIncludeEndsWhenTheSlotsRunOut) {
    std::vector<ThemeProblem> problems;
    theme->setProblemLog(&problems);
    // The "#PARTS" line logs one problem each time self.csv is read, so the number of problems is
    // the number of readings.
    read("#SINGLE,self.csv\n#NAME,after\n", {{"self.csv", "#PARTS,LEVEL_MARK\n#INCLUDE,self.csv\n"}});
    // The master holds one slot, so the part file is read 15 times nested.
    EXPECT_EQ(problems.size(), 15u);
    // This line follows the include in the master: running out of slots ends the nesting, not the
    // whole reading.
    EXPECT_EQ(theme->themeName, "after");
    // Getting all slots again, counted up from 0, shows that the nested readings gave theirs back.
    for (int i = 0; i < ThemeReader::kFileSlots; ++i) EXPECT_EQ(theme->openFile(themeDir() + "self.csv"), i);
    for (int i = 0; i < ThemeReader::kFileSlots; ++i) theme->closeFile(i);
}

// Slots limit only the depth. With three includes per file, 15 levels would allow 1 + 3 + 9 and so
// on up to 3^14, over seven million readings, so a total per reading is needed as well.
TEST_F(ThemeReading, RepeatedSelfIncludeStopsAtTheFileAllowance) {
    std::vector<ThemeProblem> problems;
    theme->setProblemLog(&problems);
    read("#SINGLE,self.csv\n#NAME,after\n",
         {{"self.csv", "#PARTS,LEVEL_MARK\n#INCLUDE,self.csv\n#INCLUDE,self.csv\n#INCLUDE,self.csv\n"}});
    // The master counts as one.
    EXPECT_EQ(problems.size(), static_cast<size_t>(ThemeReader::kMaxFilesPerReading - 1));
    EXPECT_EQ(theme->themeName, "after");
    // The allowance is per reading.
    problems.clear();
    EXPECT_TRUE(theme->parseSingle(themeDir() + "self.csv"));
    // No master is involved this time, so the whole allowance goes to self.csv.
    EXPECT_EQ(problems.size(), static_cast<size_t>(ThemeReader::kMaxFilesPerReading));
}

TEST_F(ThemeReading, LongLinesAreNotCutIntoCommands) {
    // Cut after 1,022 bytes, the tail of this name would be a line of its own naming a part file.
    const std::string name(1016, 'n');
    // "#NAME," has 6 bytes and the name 1,016, so a cut after 1,022 would fall exactly before
    // "#SINGLE".
    read("#NAME," + name + "#SINGLE,other.csv\n", {{"other.csv", "#BGSCROLLSPEED,3,4\n"}});
    // The name runs up to the next comma and so takes "#SINGLE" with it; "other.csv" is a further
    // value that is ignored.
    EXPECT_EQ(theme->themeName, name + "#SINGLE");
    // Still 0, so other.csv was not read.
    EXPECT_EQ(theme->bgScrollSpeed, Vec2(0, 0));
}

// The chart folder has no master yet, so the reader falls back on the application's files. The
// empty lines in both files are passed over.
TEST_F(ThemeReading, BuiltInThemeWhenTheChartFolderHasNone) {
    resources.write("theme/default/default.csv", "\n\n#NAME,built in\n\n\n#SINGLE,parts.csv\n");
    resources.write("theme/default/parts.csv", "\n#PARTS,MTAIKO,drum.png,1,2\n\n#PARTS,BG,none.png\n");
    resources.write("theme/default/drum.png", "x");
    theme->checkDirectory(charts.path());
    EXPECT_EQ(theme->themeName, "built in");
    // Built-in files keep their path relative to the application's folder, whereas those of a
    // chart folder carry the full path.
    EXPECT_EQ(theme->part(ThemePart::MTAIKO).file, "theme/default/drum.png");
    EXPECT_EQ(theme->part(ThemePart::MTAIKO).position, Vec2(1, 2));
    EXPECT_EQ(theme->part(ThemePart::BG).file, "");
    // A master in the chart folder wins.
    read("#NAME,own\n");
    EXPECT_EQ(theme->themeName, "own");
}

// Reading /dev/zero would never end, and opening a FIFO that has no writer blocks, so a reader
// that opened either would hang this test instead of failing it.
TEST_F(ThemeReading, FilesThatAreNotRegularFilesAreNotRead) {
    namespace fs = std::filesystem;
    resources.write("theme/default/default.csv", "#NAME,built in\n");
    const std::string master = charts.file("theme/default/default.csv");
    const std::string parts = charts.file("theme/default/parts.csv");
    // The makers below do not create parent folders, so the theme folder has to exist first.
    fs::create_directories(themeDir());
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;
    };
    const Case cases[] = {
        {"a link to /dev/zero",
         [](const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; }},
        {"a FIFO", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
        {"a folder", [](const std::string& path) { return fs::create_directory(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the master's place: the built-in theme, as when there is none.
        fs::remove_all(master);
        // None of the makers replaces what is already at the path, hence the removal before each
        // of them.
        ASSERT_TRUE(c.make(master));
        theme->checkDirectory(charts.path());
        EXPECT_EQ(theme->themeName, "built in");
        // As an included file: skipped like a missing one.
        fs::remove_all(master);
        fs::remove_all(parts);
        // The special file has to be gone by now, or the master's text would go into the link's
        // target or block on the FIFO.
        writeMaster("#NAME,own\n#SINGLE,parts.csv\n#RESOLUTION,1280,720\n");
        ASSERT_TRUE(c.make(parts));
        theme->checkDirectory(charts.path());
        EXPECT_EQ(theme->themeName, "own");
        // "#RESOLUTION" stands after the include, so this shows that the master was read on to its
        // end.
        EXPECT_EQ(theme->resolution, Size(1280, 720));
        fs::remove_all(parts);
    }
}

TEST_F(ThemeReading, NoMasterAnywhereLeavesTheThemeCleared) {
    read("#NAME,own\n#RESOLUTION,1280,720\n");
    ASSERT_EQ(theme->themeName, "own");
    // parse reports the failure, but has by then cleared what the earlier reading left.
    EXPECT_FALSE(theme->parse(charts.file("elsewhere/default.csv")));
    EXPECT_EQ(theme->themeName, "");
    EXPECT_EQ(theme->resolution, Size(0, 0));
}

TEST_F(ThemeReading, ShiftJisFileNamesAreConvertedBeforeUse) {
    // Has to come before the reading, as the conversion of names goes through the installed
    // platform.
    host::installDesktopPlatform();
    const std::string sjis = "\x83\x68\x83\x93";  // "ドン" in Shift_JIS
    const std::string utf8 = "\xE3\x83\x89\xE3\x83\xB3";
    // Only the picture is needed on disk, under its UTF-8 name: the part is checked for an
    // existing file, the font and the sounds are not.
    charts.write("theme/default/" + utf8 + ".png", "x");
    read("#SINGLE,parts.csv\n#SOUND,se.csv\n",
         {{"parts.csv", "#PARTS,NOTE," + sjis + ".png\n#FONT,SONGTITLE," + sjis + ".ttf\n"},
          {"se.csv", "#SE,DONG," + sjis + ".wav\n#SE,KA," + utf8 + ".wav\n"}});
    EXPECT_EQ(theme->part(ThemePart::NOTE).file, themeDir() + utf8 + ".png");
    EXPECT_EQ(theme->fonts[0].file, themeDir() + utf8 + ".ttf");
    EXPECT_EQ(theme->donSound, themeDir() + utf8 + ".wav");
    // This name was UTF-8 from the start and is left alone, although the line before it in the
    // same file is Shift_JIS. The choice is therefore not made once for a whole file.
    EXPECT_EQ(theme->kaSound, themeDir() + utf8 + ".wav");
}

// A part's enum value is also its index in the table of names, and the two have to change
// together. The fixed indices catch a part inserted in the middle, which would move those behind
// it.
TEST(ThemeCatalogue, NamesSitAtTheirIndices) {
    struct Case {
        int index;
        ThemePart part;
        const char* name;
    } cases[] = {
        {0, ThemePart::RESULT_BLIND, "RESULT_BLIND"},
        {17, ThemePart::BG, "BG"},
        {24, ThemePart::NOTE, "NOTE"},
        {28, ThemePart::SFIELD, "SFIELD"},
        {36, ThemePart::MTAIKO, "MTAIKO"},
        {39, ThemePart::MTAIKO_FLOWER, "MTAIKO_FLOWER"},
        {55, ThemePart::NUMBER_SCORE, "NUMBER_SCORE"},
        {67, ThemePart::NUMBER_COMBO_BALLOON, "NUMBER_COMBO_BALLOON"},
        {83, ThemePart::DANCER_1, "DANCER_1"},
        {87, ThemePart::DANCER_5, "DANCER_5"},
        {88, ThemePart::FONT_S, "FONT_S"},
        {93, ThemePart::CLEARMARK, "CLEARMARK"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.part), c.index) << c.name;
        EXPECT_EQ(kThemePartNames[c.index], c.name);
        EXPECT_EQ(findThemePart(c.name), c.index);
    }
    // Since each name must lead back to its own index, this also fails when a name appears twice.
    for (int i = 0; i < kThemePartCount; ++i) EXPECT_EQ(findThemePart(kThemePartNames[i]), i);
    // The lookup does not trim: one trailing blank makes the name unknown.
    EXPECT_EQ(findThemePart("NOTE "), -1);
    EXPECT_EQ(findThemeFont("RESULT_SONGSUBTITLE"), 2);
    // Parts and fonts are separate lists; FONT_S is part 88 but no font.
    EXPECT_EQ(findThemeFont("FONT_S"), -1);
}
