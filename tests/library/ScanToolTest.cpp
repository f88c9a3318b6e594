// taiko-tool scan and the hi-score part of taiko-tool check, run as a process on a small chart
// folder.

#include <string>
#include <vector>

#include "library/LibraryFixture.h"
#include "support/Json.h"
#include "support/TaikoTool.h"

namespace {

using namespace test;

// Keeps the order of the document, so the tests can check how the genres are sorted.
std::vector<std::string> genreNames(const cJSON* doc) {
    std::vector<std::string> names;
    const cJSON* genre = nullptr;
    cJSON_ArrayForEach(genre, at(doc, "genres")) names.push_back(text(at(genre, "name")));
    return names;
}

using Keys = std::vector<std::string>;
using Numbers = std::vector<double>;
using ScanTool = LibraryFixture;

// One genre with every kind of file and one chart outside any genre are enough to check the whole
// printed document, down to the order of its keys.
TEST_F(ScanTool, PrintsEveryGenreAndSongAsTheLibraryReadsThem) {
    write("Pops/genre.ini", "GenreName=Pops\nGenreColor=#102030\nFontColor=#405060\n");
    // An empty file will do, as the music just has to be present for the song to be read in full.
    write("Pops/song.ogg", "");
    write("Pops/x.tja", chart("Title X", 7));
    write(
        "Pops/x.tjhiscr",
        "{\"hiscore\":[{\"course\":3,\"score\":900,\"rate\":88,\"crown\":2}],\"settings\":{\"offset\":0.5}}");
    // Lies directly in the root without a genre.ini, so it lands in the built-in genre, listed
    // after Pops.
    write("loose.tja", chart("Loose"));

    const test::ToolRun run = test::runTaikoTool({"scan", root.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json doc = parseJson(run.out);
    ASSERT_TRUE(doc) << run.out;
    ASSERT_EQ(genreNames(doc.get()), (Keys{"Pops", "未分類"}));

    const cJSON* pops = at(at(doc.get(), "genres"), 0);
    // The comparison covers the order of the keys as well as their names.
    EXPECT_EQ(keys(pops), (Keys{"name", "folderName", "hasIni", "depth", "sequence", "fontColor",
                                "genreColor", "songs"}));
    EXPECT_EQ(text(at(pops, "folderName")), "Pops");
    EXPECT_TRUE(cJSON_IsTrue(at(pops, "hasIni")));
    EXPECT_EQ(number(at(pops, "depth")), 1);
    EXPECT_EQ(number(at(pops, "sequence")), 0);
    // Each pair of hex digits becomes one number: #102030 is printed as 16, 32, 48.
    EXPECT_EQ(numbers(at(pops, "genreColor")), (Numbers{0x10, 0x20, 0x30}));
    EXPECT_EQ(numbers(at(pops, "fontColor")), (Numbers{0x40, 0x50, 0x60}));

    ASSERT_EQ(cJSON_GetArraySize(at(pops, "songs")), 1);
    const cJSON* song = at(at(pops, "songs"), 0);
    EXPECT_EQ(keys(song), (Keys{"fileName", "path", "title", "wave", "sequence", "demoStart", "offset",
                                "levels", "hiScores", "settings"}));
    EXPECT_EQ(text(at(song, "fileName")), "x.tja");
    EXPECT_EQ(text(at(song, "path")), (root / "Pops/x.tja").string());
    EXPECT_EQ(text(at(song, "title")), "Title X");
    EXPECT_EQ(text(at(song, "wave")), (root / "Pops/song.ogg").string());
    EXPECT_EQ(number(at(song, "demoStart")), 12.5);
    // The chart's own offset, kept apart from the player's offset of 0.5 in the settings, which
    // comes from the hi-score file.
    EXPECT_EQ(number(at(song, "offset")), -1.25);
    // The oni course has index 3, so its level of 7 stands in the fourth place; courses the chart
    // lacks show 0.
    EXPECT_EQ(numbers(at(song, "levels")), (Numbers{0, 0, 0, 7, 0, 0}));
    const cJSON* hiScores = at(song, "hiScores");
    ASSERT_EQ(cJSON_GetArraySize(hiScores), 6);
    EXPECT_EQ(keys(at(hiScores, 3)), (Keys{"score", "crown", "rate"}));
    // Score, crown, rate: the printed order differs from the hi-score file above, which has the
    // rate of 88 before the crown of 2.
    EXPECT_EQ(numbers(at(hiScores, 3)), (Numbers{900, 2, 88}));
    // The hi-score file says nothing about course 0, so its result is all zeros.
    EXPECT_EQ(numbers(at(hiScores, 0)), (Numbers{0, 0, 0}));
    EXPECT_EQ(number(at(at(song, "settings"), "offset")), 0.5);

    // The built-in genre's folder name is six bytes that are not UTF-8: one escape per byte.
    EXPECT_NE(run.out.find(R"("folderName":"\u00fd\u00bf\u00bf\u00bf\u00bf\u00bf")"), std::string::npos)
        << run.out;
}

// The folder names and the genre names sort in opposite ways, so a mix-up of the two orders cannot
// pass.
TEST_F(ScanTool, OrderOptionSortsTheGenresAndBadArgumentsAreUsageErrors) {
    // Folder A holds the genre named "Zeta", folder B the one named "Alpha".
    write("A/genre.ini", "GenreName=Zeta\n");
    write("A/a.tja", chart("a"));
    write("B/genre.ini", "GenreName=Alpha\n");
    write("B/b.tja", chart("b"));
    const struct {
        const char* order;
        Keys genres;
    } orders[] = {{"1", {"Zeta", "Alpha"}}, {"2", {"Alpha", "Zeta"}}};
    // Order 1 goes by folder, A before B, and gives Zeta, Alpha. Order 2 goes by genre name and
    // gives Alpha, Zeta.
    for (const auto& order : orders) {
        SCOPED_TRACE(order.order);
        const test::ToolRun run = test::runTaikoTool({"scan", root.string(), "--order", order.order});
        ASSERT_EQ(run.status, 0) << run.err;
        const Json doc = parseJson(run.out);
        ASSERT_TRUE(doc);
        EXPECT_EQ(genreNames(doc.get()), order.genres);
    }

    // In turn: no folder, an order out of range, an order without its value, a value that merely
    // starts with a valid digit, and an argument too many.
    const std::vector<std::vector<std::string>> calls = {
        {"scan"},
        {"scan", root.string(), "--order", "3"},
        {"scan", root.string(), "--order"},
        {"scan", root.string(), "--order", "12"},
        {"scan", root.string(), "other"},
    };
    for (const std::vector<std::string>& call : calls) {
        const test::ToolRun run = test::runTaikoTool(call);
        EXPECT_EQ(run.status, 2) << call.back();
        // Nothing may reach the standard output on a usage error, so a caller reading JSON from it
        // does not get half a document.
        EXPECT_TRUE(run.out.empty()) << call.back();
        EXPECT_NE(run.err.find("usage: taiko-tool scan "), std::string::npos) << run.err;
    }
}

// The good file has its own folder, so that status 0 can be seen without the broken ones beside
// it. An empty "hiscore" array still counts as readable.
TEST_F(ScanTool, CheckReportsHiScoreFilesTheGameCannotRead) {
    write("good/a.tjhiscr", "{\"hiscore\":[]}");
    write("bad/b.tjhiscr", "");
    write("bad/c.tjhiscr", "{\"hiscore\":");
    // Wrong in shape though valid as JSON: an object where an array is expected. The capital
    // letters show that the extension is matched without regard to case.
    write("bad/d.TJHISCR", "{\"hiscore\":{}}");

    const test::ToolRun clean = test::runTaikoTool({"check", (root / "good").string()});
    EXPECT_EQ(clean.status, 0) << clean.out;
    const Json good = parseJson(clean.out);
    ASSERT_TRUE(good) << clean.out;
    ASSERT_EQ(cJSON_GetArraySize(at(good.get(), "hiScores")), 1);
    EXPECT_TRUE(cJSON_IsTrue(at(at(at(good.get(), "hiScores"), 0), "readable")));

    const test::ToolRun run = test::runTaikoTool({"check", (root / "bad").string()});
    EXPECT_EQ(run.status, 1);
    const Json doc = parseJson(run.out);
    ASSERT_TRUE(doc) << run.out;
    const cJSON* reports = at(doc.get(), "hiScores");
    const std::pair<const char*, const char*> expected[] = {
        {"bad/b.tjhiscr", "is empty"},
        {"bad/c.tjhiscr", "is not valid JSON"},
        {"bad/d.TJHISCR", "has no \"hiscore\" array"},
    };
    // The size is settled before the loop, which compares by position and so also fixes the order
    // of the reports.
    ASSERT_EQ(cJSON_GetArraySize(reports), 3);
    for (int i = 0; i < 3; ++i) {
        const cJSON* report = at(reports, i);
        EXPECT_EQ(text(at(report, "path")), (root / expected[i].first).string());
        EXPECT_FALSE(cJSON_IsTrue(at(report, "readable")));
        EXPECT_EQ(text(at(report, "problem")), expected[i].second);
    }
}

}  // namespace

namespace {

// Titles stay in the order of the matches, since the order is what the search test compares.
std::vector<std::string> matchTitles(const cJSON* doc) {
    std::vector<std::string> titles;
    const cJSON* match = nullptr;
    cJSON_ArrayForEach(match, at(doc, "matches")) titles.push_back(test::text(at(match, "title")));
    return titles;
}

using SearchTool = LibraryFixture;

// The same search runs with three spellings, "Taiko", "taiko" and "TAIKO". Upper and lower case
// and full-width letters have to match one another, while the chart called "Other" must stay out.
TEST_F(SearchTool, PrintsTheMatchesInTheOrderAsked) {
    // Titles are read only from charts whose music is there.
    write("Pops/genre.ini", "GenreName=Pops\n");
    write("Pops/song.ogg", "");
    write("Anime/song.ogg", "");
    write("Pops/b.tja", chart("TAIKO Zero"));
    write("Pops/c.tja", chart("Other"));
    write("Anime/genre.ini", "GenreName=Anime\n");
    write("Anime/a.tja", chart("ｔａｉｋｏ Alpha"));

    const test::ToolRun run = test::runTaikoTool({"search", root.string(), "Taiko"});
    ASSERT_EQ(run.status, 0) << run.err;
    const test::Json doc = test::parseJson(run.out);
    ASSERT_TRUE(doc) << run.out;
    // The text comes back as it was typed, not in the form used for matching.
    EXPECT_EQ(test::text(test::at(doc.get(), "text")), "Taiko");
    // Order 0 follows the genres as the file system lists them: only the count is fixed.
    ASSERT_EQ(matchTitles(doc.get()).size(), 2u);
    const cJSON* first = test::at(test::at(doc.get(), "matches"), 0);
    EXPECT_EQ(test::keys(first), (Keys{"path", "title", "genre"}));

    const test::ToolRun byTitle = test::runTaikoTool({"search", root.string(), "taiko", "--order", "2"});
    ASSERT_EQ(byTitle.status, 0) << byTitle.err;
    const test::Json titled = test::parseJson(byTitle.out);
    // Sorting uses the titles as written: the plain "T" comes before the full-width letter. Sorted
    // by the form used for matching, Alpha would come first.
    EXPECT_EQ(matchTitles(titled.get()), (Keys{"TAIKO Zero", "ｔａｉｋｏ Alpha"}));
    const cJSON* zero = test::at(test::at(titled.get(), "matches"), 0);
    EXPECT_EQ(test::text(test::at(zero, "path")), (root / "Pops/b.tja").string());
    EXPECT_EQ(test::text(test::at(zero, "genre")), "Pops");

    const test::ToolRun byFile = test::runTaikoTool({"search", root.string(), "TAIKO", "--order", "1"});
    // Here a.tja comes before b.tja, the reverse of the order by title, so the two options cannot
    // be confused.
    EXPECT_EQ(matchTitles(test::parseJson(byFile.out).get()), (Keys{"ｔａｉｋｏ Alpha", "TAIKO Zero"}));

    // A folder that does not exist ends with the same status as the bad option below, not with an
    // empty list of matches.
    EXPECT_EQ(test::runTaikoTool({"search", (root / "missing").string(), "x"}).status, 2);
    EXPECT_EQ(test::runTaikoTool({"search", root.string(), "x", "--order", "3"}).status, 2);
}

}  // namespace
