// taiko-tool contact-sheet, run as a process: the built-in theme when the chart folder has none,
// a chart folder's own theme otherwise; pages of grids stacked into one picture.

#include <cJSON.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BuiltInTheme.h"
#include "support/Json.h"
#include "support/TaikoTool.h"
#include "support/TempDir.h"

namespace {

using test::Json;

struct ToolRun {
    int status = -1;
    Json json{nullptr, cJSON_Delete};
};

// An empty folder drops the argument altogether instead of passing an empty one, so the tool runs
// with the output path alone.
ToolRun contactSheet(const std::string& out, const std::string& folder) {
    std::vector<std::string> args{"contact-sheet", out};
    if (!folder.empty()) args.push_back(folder);
    const test::ToolRun process = test::runTaikoTool(args);
    return {process.status, test::parseJson(process.out)};
}

int number(const ToolRun& run, const char* key) {
    return static_cast<int>(cJSON_GetNumberValue(cJSON_GetObjectItemCaseSensitive(run.json.get(), key)));
}

// Pixels of the grid colour the sheet draws its cell lines and numbers in.
int gridPixels(const engine::Image& image) {
    int count = 0;
    // Steps over four-byte pixels; the i + 3 bound keeps the last read inside the buffer and also
    // covers an empty image.
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        const uint8_t* p = &image.pixels[i];
        // Accepts red above 240, green 34 to 56 and blue 111 to 133. The bytes widen to int before
        // the subtraction, so a value below the target gives a negative difference for abs. Alpha
        // is ignored.
        if (p[0] > 240 && std::abs(p[1] - 45) < 12 && std::abs(p[2] - 122) < 12) ++count;
    }
    return count;
}

// Derives from the built-in theme fixture to use its decode on the sheets that the tool writes.
class ContactSheetTool : public BuiltInThemeTest {
  protected:
    // A fatal failure here makes the test framework skip the test body, so no test writes below an
    // empty path.
    void SetUp() override { ASSERT_FALSE(root_.path().empty()); }

    std::string write(const std::string& name, const std::string& bytes) { return root_.write(name, bytes); }
    std::string path(const std::string& name) const { return root_.file(name); }
    // A sheet's picture, decoded.
    engine::Image sheet(const std::string& file) {
        // A failed decode is recorded and the empty image returned, so the size checks of the
        // caller fail as well. ASSERT_TRUE would not compile in a function that returns a value.
        engine::Image image;
        EXPECT_TRUE(decode(file, image)) << file;
        return image;
    }

    test::TempDir root_;
};

}  // namespace

TEST_F(ContactSheetTool, DrawsTheBuiltInThemeWhenTheFolderHasNone) {
    ToolRun run = contactSheet(path("sheet.png"), root_.path());
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.json);
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(run.json.get(), "failed")), 0);
    const int pictures = number(run, "pictures");
    // Every read part of the built-in theme has a picture; shared pictures are shown once.
    EXPECT_GT(pictures, 60);
    engine::Image image = sheet(path("sheet.png"));
    EXPECT_EQ(image.width, 1920);
    // Adding 7 rounds the page count up: 64 pictures give 71 / 8 = 8 pages, 65 give 72 / 8 = 9.
    EXPECT_EQ(image.height, 720 * ((pictures + 7) / 8)) << "eight pictures per 720-pixel page";
    EXPECT_GT(gridPixels(image), 1000);

    ToolRun withoutFolder = contactSheet(path("again.png"), "");
    EXPECT_EQ(withoutFolder.status, 0);
    EXPECT_EQ(number(withoutFolder, "pictures"), pictures);
}

TEST_F(ContactSheetTool, DrawsTheFoldersOwnThemeAndReportsPicturesThatDoNotLoad) {
    auto backend = engine::createHeadlessBackend({64, 64});
    ASSERT_TRUE(backend);
    // Opaque white has a green value of 255, which gridPixels rejects, so the pixels counted at
    // the end do not come from this picture.
    engine::Image judge{90, 30, std::vector<uint8_t>(90 * 30 * 4, 255)};
    ASSERT_TRUE(backend->encodePng(judge, write("charts/theme/default/judge.png", "")));
    // The path is kept because the report must name the file by exactly this string.
    std::string broken = write("charts/theme/default/broken.png", "not a picture");
    write("charts/theme/default/default.csv", "#RESOLUTION,1280,720\n#SINGLE,parts.csv\n");
    write("charts/theme/default/parts.csv",
          "#PARTS,JUDGE,judge.png,0,0,0,0,3,1\n#PARTS,MOB,broken.png,0,0,0,0,1,1\n");

    ToolRun run = contactSheet(path("sheet.png"), path("charts"));
    ASSERT_TRUE(run.json);
    EXPECT_EQ(run.status, 1) << "a picture that does not load fails the run";
    const cJSON* failed = cJSON_GetObjectItemCaseSensitive(run.json.get(), "failed");
    // One of the two theme pictures fails, yet both are part of the count expected below.
    ASSERT_EQ(cJSON_GetArraySize(failed), 1);
    EXPECT_EQ(std::string(cJSON_GetStringValue(cJSON_GetArrayItem(failed, 0))), broken);
    // The folder's two theme pictures instead of the built-in theme's dozens (the test above), then
    // the 16 application pictures.
    EXPECT_EQ(number(run, "pictures"), 2 + 16);
    engine::Image image = sheet(path("sheet.png"));
    EXPECT_GT(gridPixels(image), 0) << "the 3-cell grid and its numbers are drawn";
}

TEST_F(ContactSheetTool, HugeGridsAreCutAndWhatIsLeftOutIsSaid) {
    auto backend = engine::createHeadlessBackend({64, 64});
    ASSERT_TRUE(backend);
    engine::Image picture{90, 30, std::vector<uint8_t>(90 * 30 * 4, 255)};
    ASSERT_TRUE(backend->encodePng(picture, write("charts/theme/default/a.png", "")));
    ASSERT_TRUE(backend->encodePng(picture, write("charts/theme/default/b.png", "")));
    ASSERT_TRUE(backend->encodePng(picture, write("charts/theme/default/c.png", "")));
    write("charts/theme/default/default.csv", "#RESOLUTION,1280,720\n#SINGLE,parts.csv\n");
    // The three grids sit around the limit of 100000. 1e30 columns are cut, while the 2 rows keep
    // their lines. 40000 by 40000 is under the limit and 100000 by 100000 exactly on it, so
    // neither is cut, but both lose lines and numbers. The last has 10,000,000,000 cells, more
    // than a 32-bit count can hold.
    write("charts/theme/default/parts.csv",
          "#PARTS,JUDGE,a.png,0,0,0,0,1e30,2\n#PARTS,MOB,b.png,0,0,0,0,40000,40000\n"
          "#PARTS,RUNNER,c.png,0,0,0,0,100000,100000\n");

    ToolRun run = contactSheet(path("sheet.png"), path("charts"));
    ASSERT_TRUE(run.json);
    // Leaving out lines or numbers is reported but does not fail the run, unlike a picture that
    // does not load.
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> said;
    const cJSON* leftOut = cJSON_GetObjectItemCaseSensitive(run.json.get(), "leftOut");
    // Without a leftOut list the loop does not run, and the comparison at the end fails on an
    // empty vector.
    for (const cJSON* item = leftOut ? leftOut->child : nullptr; item; item = item->next) {
        const std::string file = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(item, "file"));
        // Cuts the path to its file name, since the temporary folder is not known beforehand.
        said.push_back(file.substr(file.rfind('/') + 1) + ": " +
                       cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(item, "what")));
    }
    // Sorting makes the comparison independent of the order in which the tool reports.
    std::sort(said.begin(), said.end());
    const std::vector<std::string> expected = {
        "a.png: grid beyond 100000 cut to 100000, column lines, cell numbers",
        "b.png: column lines, row lines, cell numbers",
        "c.png: column lines, row lines, cell numbers",
    };
    EXPECT_EQ(said, expected);
}
