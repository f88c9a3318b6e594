// taiko-tool theme and the theme part of taiko-tool check, run as a process on a fixture theme.

#include "ThemeFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "support/Json.h"
#include "support/TaikoTool.h"

namespace {

using test::at;
using test::Json;
using test::keys;
using test::numbers;
using test::text;

// Holds the exit status and the parsed output of one run. The JSON tree is released through
// cJSON_Delete along with this object, so a run must outlive the cJSON pointers a test takes from
// json.get().
struct ToolRun {
    int status = -1;
    Json json{nullptr, cJSON_Delete};
};

// Passes the command and then the folder as arguments, and parses what the process wrote to its
// output. The tests assert on json before reading into it.
ToolRun runTool(const std::string& command, const std::string& folder) {
    const test::ToolRun process = test::runTaikoTool({command, folder});
    return {process.status, test::parseJson(process.out)};
}

using Keys = std::vector<std::string>;
using Numbers = std::vector<double>;

class ThemeTool : public ThemeTest {
  protected:
    // Writes a small complete theme that both tests start from. It returns void because
    // GoogleTest's ASSERT macros need that. The expected values in the tests are tied to the
    // fields written here, so change them together.
    void writeTheme() {
        auto backend = engine::createHeadlessBackend({64, 64});
        ASSERT_TRUE(backend);
        engine::Image drum{4, 2, std::vector<uint8_t>(4 * 2 * 4, 0)};
        // Row 1 times width 4 plus column 3 is pixel 7; times 4 bytes plus 3 gives byte 31, the
        // alpha of the last pixel in the 32-byte buffer.
        drum.pixels[(1 * 4 + 3) * 4 + 3] = 255;  // one opaque pixel at (3, 1)
        // The empty write supplies the path, and encodePng then puts the picture there.
        ASSERT_TRUE(backend->encodePng(drum, charts.write("theme/default/drum.png", "")));
        writeMaster(
            "#ZOVUZEVUV,id7\n#NAME,Fixture\n#RESOLUTION,1280,720\n#SINGLE,parts.csv\n#SOUND,se.csv\n");
        // NOTE leaves its two position fields empty, which the first test expects to read back as
        // 0, 0.
        charts.write("theme/default/parts.csv",
                     "#COLOR,1,2,3,4\n#NOTEBOUND,1,200\n#TARGETAREA,40\n"
                     "#PARTS,NOTE,drum.png,,,64,64,12,1\n"
                     "#PARTS,MTAIKO,drum.png,100,215\n"
                     "#PARTS,DANCER_2,d.csv\n"
                     "#FONT,RESULT_SONGTITLE,f.ttf,5,6,0,30,2,1\n");
        charts.write("theme/default/d.csv", "#LOOPBEAT,8\n#IMAGE,a.png,4,2\n#FRAME,3,1\n");
        charts.write("theme/default/se.csv", "#SE,COMBOVOICE,c.wav,50\n#SE,FULLCOMBOVOICE,f.wav,x,1500\n");
    }
};

}  // namespace

TEST_F(ThemeTool, ThemePrintsEveryFieldOfTheReader) {
    writeTheme();
    ToolRun run = runTool("theme", charts.path());
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.json);
    const cJSON* doc = run.json.get();
    // The comparison covers order as well as names, so adding, renaming or moving a printed field
    // means updating this list.
    EXPECT_EQ(keys(doc),
              (Keys{"themeId", "themeName", "resolution", "bgScrollSpeed", "parts", "fonts", "opaqueRects",
                    "noteBound", "targetArea", "mobJumpHeight", "dancers", "donSound", "kaSound",
                    "balloonSound", "branchUpSound", "branchDownSound", "fullComboVoice", "comboVoices"}));
    EXPECT_EQ(text(at(doc, "themeId")), "id7");
    EXPECT_EQ(numbers(at(doc, "resolution")), (Numbers{1280, 720}));

    const cJSON* parts = at(doc, "parts");
    // The array has a slot for each known part, not just the three defined here, so parts are
    // looked up by fixed index rather than by their order in parts.csv.
    ASSERT_EQ(cJSON_GetArraySize(parts), kThemePartCount);
    const cJSON* note = at(parts, 24);
    EXPECT_EQ(keys(note), (Keys{"index", "name", "file", "position", "size", "grid", "animInterval",
                                "stretchRate", "numberSpacing", "color"}));
    EXPECT_EQ(cJSON_GetNumberValue(at(note, "index")), 24);
    EXPECT_EQ(text(at(note, "name")), "NOTE");
    EXPECT_EQ(text(at(note, "file")), themeDir() + "drum.png");
    EXPECT_EQ(numbers(at(note, "position")), (Numbers{0, 0}));
    EXPECT_EQ(numbers(at(note, "size")), (Numbers{64, 64}));
    EXPECT_EQ(numbers(at(note, "grid")), (Numbers{12, 1}));
    EXPECT_EQ(numbers(at(note, "color")), (Numbers{1, 2, 3, 4}));
    // The fixture never defines this part, yet its slot still carries its name.
    EXPECT_EQ(text(at(at(parts, 93), "name")), "CLEARMARK");

    const cJSON* fonts = at(doc, "fonts");
    // Four font slots are printed although the theme defines one; the defined flag marks the slot
    // that was filled.
    ASSERT_EQ(cJSON_GetArraySize(fonts), 4);
    const cJSON* font = at(fonts, 1);
    EXPECT_EQ(keys(font),
              (Keys{"name", "defined", "file", "position", "fontSize", "outlineWidth", "spare", "color"}));
    EXPECT_EQ(text(at(font, "name")), "RESULT_SONGTITLE");
    EXPECT_TRUE(cJSON_IsTrue(at(font, "defined")));
    EXPECT_EQ(cJSON_GetNumberValue(at(font, "fontSize")), 30);

    // The tool decodes the drum picture: the single pixel at the right edge widens left.
    EXPECT_EQ(numbers(at(at(doc, "opaqueRects"), 0)), (Numbers{2, 0, 2, 2}));
    // A slot without an opaque area is printed as four zeros, so the indexes of the others stay
    // fixed.
    EXPECT_EQ(numbers(at(at(doc, "opaqueRects"), 3)), (Numbers{0, 0, 0, 0}));
    EXPECT_EQ(numbers(at(doc, "noteBound")), (Numbers{1, 200}));
    EXPECT_EQ(cJSON_GetNumberValue(at(doc, "targetArea")), 40);

    const cJSON* dancers = at(doc, "dancers");
    ASSERT_EQ(cJSON_GetArraySize(dancers), 5);
    // DANCER_2 lands in slot 1 because the part names count from one and the array from zero.
    const cJSON* dancer = at(dancers, 1);
    EXPECT_EQ(keys(dancer), (Keys{"loopBeat", "directory", "moves"}));
    EXPECT_EQ(cJSON_GetNumberValue(at(dancer, "loopBeat")), 8);
    ASSERT_EQ(cJSON_GetArraySize(at(dancer, "moves")), 3);
    const cJSON* frame = at(at(at(at(dancer, "moves"), 0), "frames"), 0);
    EXPECT_EQ(keys(frame), (Keys{"image", "grid", "column", "row"}));
    EXPECT_EQ(text(at(frame, "image")), "a.png");
    EXPECT_EQ(numbers(at(frame, "grid")), (Numbers{4, 2}));
    EXPECT_EQ(cJSON_GetNumberValue(at(frame, "column")), 3);

    EXPECT_EQ(text(at(at(doc, "fullComboVoice"), "file")), themeDir() + "f.wav");
    // The value comes from the field after the "x"; for the combo voice below, 50 directly follows
    // the file name.
    EXPECT_EQ(cJSON_GetNumberValue(at(at(doc, "fullComboVoice"), "value")), 1500);
    ASSERT_EQ(cJSON_GetArraySize(at(doc, "comboVoices")), 1);
    EXPECT_EQ(cJSON_GetNumberValue(at(at(at(doc, "comboVoices"), 0), "value")), 50);
}

TEST_F(ThemeTool, CheckReportsWhatTheGamePassesOver) {
    writeTheme();
    // This baseline shows that the fixture alone yields no problems and status 0, so whatever the
    // second run reports comes from the rewritten parts.csv.
    ToolRun clean = runTool("check", charts.path());
    ASSERT_TRUE(clean.json);
    EXPECT_EQ(clean.status, 0);
    ASSERT_EQ(cJSON_GetArraySize(at(clean.json.get(), "themes")), 1);
    EXPECT_EQ(cJSON_GetArraySize(at(at(at(clean.json.get(), "themes"), 0), "problems")), 0);

    charts.write(
        "theme/default/parts.csv",
        "#PARTS,NOTE,gone.png\n#PARTS,BARLINE,,0,0,3,130\n#PARTS,NOT_A_PART,drum.png\n#FONT,TITLE,f.ttf\n");
    ToolRun run = runTool("check", charts.path());
    ASSERT_TRUE(run.json);
    // Finding problems changes the exit status to 1, but the JSON report is still printed.
    EXPECT_EQ(run.status, 1);
    const cJSON* theme = at(at(run.json.get(), "themes"), 0);
    EXPECT_EQ(text(at(theme, "path")), themeDir() + "default.csv");
    const cJSON* problems = at(theme, "problems");
    // Lines count from 1 within parts.csv, and the entries stand in the order the tool must report
    // them.
    struct Expected {
        const char* kind;
        int line;
        std::string name;
    } expected[] = {
        {"missing file", 1, themeDir() + "gone.png"},
        {"unknown part", 3, "NOT_A_PART"},
        {"unknown font", 4, "TITLE"},
    };
    // Must be an ASSERT: the loop below indexes both lists up to 3, so a different count has to
    // stop the test here.
    ASSERT_EQ(cJSON_GetArraySize(problems), 3);
    for (int i = 0; i < 3; ++i) {
        const cJSON* problem = at(problems, i);
        EXPECT_EQ(text(at(problem, "kind")), expected[i].kind);
        EXPECT_EQ(text(at(problem, "file")), themeDir() + "parts.csv");
        EXPECT_EQ(cJSON_GetNumberValue(at(problem, "line")), expected[i].line);
        EXPECT_EQ(text(at(problem, "name")), expected[i].name);
    }
}
