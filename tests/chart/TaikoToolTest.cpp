// taiko-tool run as a process on chart files in UTF-8 and Shift_JIS, with CRLF and tabs.

#include <cJSON.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "ChartFixture.h"
#include "support/Json.h"
#include "support/TaikoTool.h"

namespace {

using test::ToolRun;

// Runs taiko-tool as a process of its own and checks its exit status, its JSON on standard output
// and its messages on standard error. A test writes its files into the fixture's temporary folder,
// calls runTool, parses the output and reads members through item, number, text and flag. The
// cJSON pointers belong to the parsed document, so that document has to stay alive while they are
// used. Status 0 stands for success, 1 for charts or themes that cannot be read or have failures,
// and 2 for wrong arguments or a scan of a missing folder.
ToolRun runTool(const std::vector<std::string>& args) {
    return test::runTaikoTool(args);
}

using test::Json;
using test::parseJson;

// Members of an object by name.
const cJSON* item(const cJSON* object, const char* name) {
    // Gives null for a member that is not there; the dump test relies on this to check which
    // fields a kind of record has.
    return test::at(object, name);
}
double number(const cJSON* object, const char* name) {
    return test::number(test::at(object, name));
}
std::string text(const cJSON* object, const char* name) {
    return test::text(test::at(object, name));
}
// A missing member reads as false too, so only a true result proves that the member exists.
bool flag(const cJSON* object, const char* name) {
    return cJSON_IsTrue(test::at(object, name));
}

// "さくら" and "太鼓" in Shift_JIS.
const std::string kSjisTitle = "\x82\xB3\x82\xAD\x82\xE7";
const std::string kSjisSubtitle = "\x91\xBE\x8C\xDB";
// The characters of kSjisTitle as the tool has to print them, after conversion.
const std::string kUtf8Title = "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89";

// At 150 BPM a beat is 400 ms and a bar of four beats 1600 ms; OFFSET:-0.5 puts the first bar at
// 500 ms. The bars of lane N therefore start at 500, 2100, 3700, 5300, 6900 and 8500. The BALLOON
// list has two entries, 12 for the 7 in the common part and 7 for the 9 in lane M. The tests below
// depend on these numbers, so a changed line here changes their expected values.
std::string sjisChart() {
    return "TITLE:" + kSjisTitle + "\r\nSUBTITLE:\t" + kSjisSubtitle +
           "\r\nBPM:\t150\r\nWAVE:sakura.ogg\r\nOFFSET:-0.5\r\n\r\n"
           "COURSE:Oni\r\nLEVEL:\t8\r\nBALLOON:\t12,\t7\r\n#START\r\n"
           "1\t0\t2\t0,\r\n#LYRIC " +
           kSjisTitle +
           "\\n2\r\n#GOGOSTART\r\n5008,\r\n#GOGOEND\r\n7000,8000,\r\n"
           "#BRANCHSTART p,80,90\r\n#N\r\n3,\r\n#E\r\n4,\r\n#M\r\n9008,\r\n#BRANCHEND\r\n1,\r\n#END\r\n";
}

class TaikoToolTest : public ChartTest {};

TEST_F(TaikoToolTest, DumpsAShiftJisChartWithCrlfAndTabs) {
    const std::string path = dir.write("songs/sakura.tja", sjisChart());
    // An empty file will do, as the music only has to be found. The header test below shows a
    // title replaced by the file's name when the music is missing.
    dir.write("songs/sakura.ogg", "");
    const ToolRun run = runTool({"dump", path, "--course", "3"});
    ASSERT_EQ(run.status, 0) << run.out;
    const Json doc = parseJson(run.out);
    ASSERT_TRUE(doc) << run.out;
    EXPECT_TRUE(flag(doc.get(), "parsed"));
    const cJSON* header = item(doc.get(), "header");
    EXPECT_EQ(text(header, "title"), kUtf8Title);
    EXPECT_EQ(text(header, "subtitle"), "\t\xE5\xA4\xAA\xE9\xBC\x93");  // the tab is part of the value
    EXPECT_EQ(text(header, "wave"), dir.path() + "/songs/sakura.ogg");
    // The tab before 150 does not disturb the number, although a tab is kept in a text value such
    // as the subtitle.
    EXPECT_DOUBLE_EQ(number(header, "bpm"), 150.0);
    EXPECT_DOUBLE_EQ(number(header, "offset"), -0.5);
    const cJSON* course = item(doc.get(), "course");
    EXPECT_EQ(number(course, "level"), 8);
    EXPECT_EQ(cJSON_GetArraySize(item(course, "balloons")), 2);
    EXPECT_EQ(text(doc.get(), "lane"), "N");
    // Only the notes to be hit once count: 1, 2, 3 and the last 1. The records of kinds 5, 7 and
    // 11 are left out.
    EXPECT_EQ(number(doc.get(), "hitNoteCount"), 4);

    // Playable records and their kind-specific fields, in list order.
    const cJSON* records = item(doc.get(), "records");
    std::vector<const cJSON*> playable;
    // cJSON keeps the elements of an array as a linked list, so the walk follows next instead of
    // looking up each index.
    for (const cJSON* record = records->child; record; record = record->next) {
        const int kind = static_cast<int>(number(record, "kind"));
        // The four checks compare presence with kind in both directions: a field missing from its
        // kind fails, and so does a field on a kind that should not have it.
        EXPECT_EQ(item(record, "branch") != nullptr, kind == 15);
        // Kind 8 is excluded because an 8 in the chart closes the record before it. It shows up as
        // that record's endTime, and the expected list below has no record of its own for it.
        EXPECT_EQ(item(record, "endTime") != nullptr, kind >= 5 && kind <= 9 && kind != 8);
        EXPECT_EQ(item(record, "hitCount") != nullptr, kind == 7 || kind == 9);
        EXPECT_EQ(item(record, "condition") != nullptr, kind == 11);
        if (kind != 15) playable.push_back(record);
    }
    // The 2 is the third of four places in the first bar, so 500 + 2 * 400 = 1300. The branch
    // record of kind 11 and the 3 both stand at 6900, the start of the branch, and the bar after
    // the branch follows at 8500. The 4 and the 9 belong to the other lanes and must not appear.
    const std::vector<std::pair<int, double>> expected = {{1, 500},   {2, 1300}, {5, 2100}, {7, 3700},
                                                          {11, 6900}, {3, 6900}, {1, 8500}};
    // The loop and the checks after it index playable directly, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(playable.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(number(playable[i], "kind"), expected[i].first) << i;
        EXPECT_NEAR(number(playable[i], "time"), expected[i].second, 1e-3) << i;
    }
    EXPECT_TRUE(flag(playable[2], "gogo"));
    // In 5008 the 8 is three places after the 5, each place a beat of 400 ms, which gives 3300.
    EXPECT_NEAR(number(playable[2], "endTime"), 2100 + 3 * 400, 1e-3);
    EXPECT_EQ(number(playable[3], "hitCount"), 12);
    EXPECT_EQ(text(playable[4], "condition"), "p");
    EXPECT_EQ(number(playable[4], "threshold2"), 90);
    EXPECT_TRUE(flag(playable[6], "last"));

    const cJSON* lyrics = item(doc.get(), "lyrics");
    ASSERT_EQ(cJSON_GetArraySize(lyrics), 1);
    // The lyric line stands just before the second bar and takes that bar's start as its time.
    EXPECT_NEAR(number(lyrics->child, "time"), 2100, 1e-3);
    // The chart holds a backslash and an n; the dump must turn them into a real line feed.
    EXPECT_EQ(text(lyrics->child, "text"), kUtf8Title + "\n2");
}

TEST_F(TaikoToolTest, DumpAppliesSettingsLaneAndSeed) {
    const std::string path = dir.write("sakura.tja", sjisChart());
    // The course is given by name here and by number in the other dumps, so both spellings are
    // exercised.
    const ToolRun lanes = runTool({"dump", path, "--course", "oni", "--lane", "M", "--set", "tk_turn=1"});
    ASSERT_EQ(lanes.status, 0);
    const Json doc = parseJson(lanes.out);
    ASSERT_TRUE(doc);
    EXPECT_EQ(text(doc.get(), "lane"), "M");
    const cJSON* first = item(doc.get(), "records")->child;
    EXPECT_EQ(number(first, "kind"), 2);  // the Don, swapped
    int potatoHits = 0;
    for (const cJSON* record = item(doc.get(), "records")->child; record; record = record->next) {
        // The count stays 0 when the lane has no record of kind 9, which makes the check below
        // fail as well.
        if (number(record, "kind") == 9) potatoHits = static_cast<int>(number(record, "hitCount"));
    }
    EXPECT_EQ(potatoHits, 7);  // lane M's potato takes the list entry after the balloon's

    auto shuffled = [&](const char* seed) {
        return runTool({"dump", path, "--course", "3", "--set", "tk_shuffle=2", "--seed", seed}).out;
    };
    // The same seed has to give the same output byte for byte, not merely the same notes.
    const std::string five = shuffled("5");
    EXPECT_EQ(shuffled("5"), five);
    std::string differ;
    // Two seeds may shuffle a short chart alike, so one difference among four is enough: "nyyn"
    // passes and only "nnnn" fails.
    for (const char* seed : {"6", "7", "8", "9"}) differ += shuffled(seed) != five ? "y" : "n";
    EXPECT_NE(differ.find('y'), std::string::npos);
}

TEST_F(TaikoToolTest, DumpOfAFailingCourseExitsWithOne) {
    // The chart has no COURSE line, yet its notes are read as course 3. The parse stops at #SCROLL
    // 0.
    const std::string path = dir.write("bad.tja", "BPM:120\n#START\n1,\n#SCROLL 0\n1,\n#END\n");
    const ToolRun run = runTool({"dump", path, "--course", "3"});
    EXPECT_EQ(run.status, 1);
    const Json doc = parseJson(run.out);
    ASSERT_TRUE(doc);
    EXPECT_FALSE(flag(doc.get(), "parsed"));
    // A failed course still prints its JSON, with the records read before the stop: two from the
    // first bar, and none from the bar after #SCROLL.
    EXPECT_EQ(cJSON_GetArraySize(item(doc.get(), "records")), 2);
}

TEST_F(TaikoToolTest, HeaderOfAUtf8ChartWithByteOrderMark) {
    const std::string path = dir.write(
        "bom.tja",
        "\xEF\xBB\xBFTITLE:" + kUtf8Title +
            "\nWAVE:missing.ogg\nDEMOSTART:3.25\nSONGVOL:90\nCOURSE:Easy\nLEVEL:3\n#START\n1,\n#END\n"
            "COURSE:Oni\nLEVEL:9\nBALLOON:4,5\n#START\n1,\n#END\n");
    const ToolRun run = runTool({"header", path});
    ASSERT_EQ(run.status, 0);
    const Json doc = parseJson(run.out);
    ASSERT_TRUE(doc) << run.out;
    // Missing music does not make the header fail; it shows up in waveFound and in the title,
    // which becomes the name of the file without its ending.
    EXPECT_TRUE(flag(doc.get(), "ok"));
    EXPECT_FALSE(flag(doc.get(), "waveFound"));
    EXPECT_EQ(text(doc.get(), "title"), "bom");  // the music is missing
    EXPECT_DOUBLE_EQ(number(doc.get(), "demoStart"), 3.25);
    EXPECT_EQ(number(doc.get(), "songVol"), 90);
    const cJSON* courses = item(doc.get(), "courses");
    // The header lists six places whatever the chart contains, indexed by course number: 0 is easy
    // and 3 is oni. A course the chart lacks, such as 1, has level 0.
    ASSERT_EQ(cJSON_GetArraySize(courses), 6);
    EXPECT_EQ(number(cJSON_GetArrayItem(courses, 0), "level"), 3);
    EXPECT_EQ(number(cJSON_GetArrayItem(courses, 1), "level"), 0);
    EXPECT_EQ(number(cJSON_GetArrayItem(courses, 3), "level"), 9);
    // The BALLOON line stands under COURSE:Oni, so its two entries belong to that course.
    EXPECT_EQ(cJSON_GetArraySize(item(cJSON_GetArrayItem(courses, 3), "balloons")), 2);

    EXPECT_EQ(runTool({"header", dir.path() + "/none.tja"}).status, 1);
}

TEST_F(TaikoToolTest, BytesThatAreNotUtf8AreEscaped) {
    // "あい" in EUC-JP is not converted, so the title holds bytes that are not UTF-8.
    dir.write("euc.ogg", "");
    const std::string path = dir.write("euc.tja", "TITLE:\xA4\xA2\xA4\xA4\"q\"\nWAVE:euc.ogg\n");
    const ToolRun run = runTool({"header", path});
    EXPECT_NE(run.out.find(R"("title":"\u00a4\u00a2\u00a4\u00a4\"q\"")"), std::string::npos) << run.out;
    EXPECT_TRUE(parseJson(run.out));
}

TEST_F(TaikoToolTest, CheckReportsEveryChartOfATree) {
    dir.write("pop/sakura.tja", sjisChart());
    dir.write("pop/sakura.ogg", "");
    dir.write("rock/deep/utf8.tja",
              "TITLE:" + kUtf8Title + "\nWAVE:gone.ogg\nCOURSE:Hard\nLEVEL:6\n#START\n1111,\n#END\n");
    dir.write("rock/broken.tja",
              "TITLE:Broken\nCOURSE:Easy\nLEVEL:1\n#START\n11,\n#END\n"
              "COURSE:Oni\nLEVEL:9\n#START\n1,\n\t#SCROLL 0\n1,\n#END\n");
    dir.write("rock/notes.txt", "not a chart");

    const ToolRun run = runTool({"check", dir.path()});
    // One failing chart decides the status of the whole run, here rock/broken.tja.
    EXPECT_EQ(run.status, 1);
    const Json doc = parseJson(run.out);
    ASSERT_TRUE(doc) << run.out;
    EXPECT_FALSE(flag(doc.get(), "ok"));
    const cJSON* charts = item(doc.get(), "charts");
    // The text file is not counted. The charts come in the order of their paths: pop/sakura.tja,
    // rock/broken.tja, rock/deep/utf8.tja; the indexes below rely on it.
    ASSERT_EQ(cJSON_GetArraySize(charts), 3);

    const cJSON* sakura = cJSON_GetArrayItem(charts, 0);
    EXPECT_EQ(text(sakura, "path"), dir.path() + "/pop/sakura.tja");
    EXPECT_EQ(text(sakura, "title"), kUtf8Title);
    EXPECT_EQ(text(sakura, "encoding"), "Shift_JIS");
    EXPECT_TRUE(flag(sakura, "musicFound"));
    EXPECT_TRUE(flag(sakura, "ok"));
    // Unlike header, check lists only the courses the chart has, so oni is at index 0 here and not
    // at 3.
    const cJSON* oni = cJSON_GetArrayItem(item(sakura, "courses"), 0);
    EXPECT_EQ(text(oni, "name"), "oni");
    EXPECT_EQ(number(oni, "level"), 8);
    EXPECT_EQ(number(oni, "notes"), 4);

    const cJSON* broken = cJSON_GetArrayItem(charts, 1);
    EXPECT_EQ(text(broken, "encoding"), "ASCII");
    EXPECT_FALSE(flag(broken, "ok"));
    const cJSON* courses = item(broken, "courses");
    ASSERT_EQ(cJSON_GetArraySize(courses), 2);
    // Courses are judged one by one: Easy parses although Oni in the same file fails.
    EXPECT_TRUE(flag(cJSON_GetArrayItem(courses, 0), "parsed"));
    const cJSON* failed = cJSON_GetArrayItem(courses, 1);
    EXPECT_FALSE(flag(failed, "parsed"));
    EXPECT_EQ(number(failed, "stopLine"), 11);
    EXPECT_EQ(text(failed, "stopText"), "#SCROLL 0");

    const cJSON* utf8 = cJSON_GetArrayItem(charts, 2);
    EXPECT_EQ(text(utf8, "encoding"), "UTF-8");
    EXPECT_FALSE(flag(utf8, "musicFound"));
    EXPECT_TRUE(flag(utf8, "ok"));  // a missing music file is reported, not a failure
    EXPECT_EQ(number(cJSON_GetArrayItem(item(utf8, "courses"), 0), "notes"), 4);

    EXPECT_EQ(runTool({"check", dir.path() + "/pop"}).status, 0);
    EXPECT_EQ(runTool({"check", dir.path() + "/rock/deep/utf8.tja"}).status, 0);
    // A path that does not exist gives 1 here, while scan answers a missing folder with 2.
    EXPECT_EQ(runTool({"check", dir.path() + "/nowhere"}).status, 1);
}

TEST_F(TaikoToolTest, CheckAndHeaderReadShortUtf8ValuesAsUtf8) {
    // Alone, each of these values scores as Shift_JIS.
    const std::string homura = "\xE7\x82\x8EHomura", sakura = "\xE6\xA1\x9Cx";
    dir.write("a.tja", "\xEF\xBB\xBFTITLE:" + homura +
                           "\nBPM:120\nWAVE:t.ogg\nCOURSE:Oni\nLEVEL:1\n#START\n1111,\n#END\n");
    dir.write("t.ogg", "");
    // This chart has no mark, so it is UTF-8 only by being valid. Its WAVE line names a file in
    // the same bytes; read as Shift_JIS, the name would be a different one and the music would not
    // be found.
    dir.write("b.tja",
              "TITLE:" + sakura + "\nWAVE:" + sakura + ".ogg\nCOURSE:Oni\nLEVEL:1\n#START\n1,\n#END\n");
    dir.write(sakura + ".ogg", "");

    const ToolRun header = runTool({"header", dir.path() + "/a.tja"});
    ASSERT_EQ(header.status, 0) << header.err;
    // The parsed document lives only until the end of this statement, which is enough because text
    // returns a string of its own.
    EXPECT_EQ(text(parseJson(header.out).get(), "title"), homura);

    const ToolRun run = runTool({"check", dir.path()});
    EXPECT_EQ(run.status, 0) << run.out;
    const Json doc = parseJson(run.out);
    ASSERT_TRUE(doc) << run.out;
    const cJSON* charts = item(doc.get(), "charts");
    ASSERT_EQ(cJSON_GetArraySize(charts), 2);
    const cJSON* marked = cJSON_GetArrayItem(charts, 0);
    EXPECT_EQ(text(marked, "encoding"), "UTF-8");
    EXPECT_EQ(text(marked, "title"), homura);
    const cJSON* unmarked = cJSON_GetArrayItem(charts, 1);
    EXPECT_EQ(text(unmarked, "encoding"), "UTF-8");
    EXPECT_EQ(text(unmarked, "title"), sakura);
    EXPECT_EQ(text(unmarked, "wave"), dir.path() + "/" + sakura + ".ogg");
    EXPECT_TRUE(flag(unmarked, "musicFound"));
}

TEST_F(TaikoToolTest, CheckTakesTheFilesTheLibraryPlaysAsCharts) {
    // The library takes every name that holds ".tja" in any letter case, except hi-score files.
    const std::pair<const char*, bool> files[] = {
        {"a/Song.TJA", true},       {"b/Mixed.Tja", true},  {"c/x.tja.txt", true}, {"d/plain.tja", true},
        {"e/x.tja.tjhiscr", false}, {"f/notes.txt", false}, {"g/tja", false},
    };
    std::vector<std::string> expected;
    // The files have the same valid content, so the name alone decides. x.tja.txt counts because
    // .tja stands inside it, and g/tja does not because the dot is missing.
    for (const auto& [name, isChart] : files) {
        const std::string path = dir.write(name, "COURSE:Oni\nLEVEL:1\n#START\n1,\n#END\n");
        if (isChart) expected.push_back(path);
    }
    const ToolRun run = runTool({"check", dir.path()});
    const Json doc = parseJson(run.out);
    ASSERT_TRUE(doc) << run.out;
    std::vector<std::string> checked;
    for (const cJSON* chart = item(doc.get(), "charts")->child; chart; chart = chart->next)
        checked.push_back(text(chart, "path"));
    // The comparison includes the order. The folders a to g keep the order of the table the same
    // as the order of the paths.
    EXPECT_EQ(checked, expected);
    // Named directly, such a file is checked too.
    const Json single = parseJson(runTool({"check", expected[0]}).out);
    ASSERT_TRUE(single);
    EXPECT_EQ(cJSON_GetArraySize(item(single.get(), "charts")), 1);
}

TEST_F(TaikoToolTest, HeaderAndDumpSayWhyAChartCannotBeRead) {
    // This only forms a path; no file is made, which is what the first case needs.
    const std::string missing = dir.file("missing.tja");
    const std::string folder = dir.path() + "/folder.tja";
    std::filesystem::create_directory(folder);
    // One byte over the limit; sparse, so the test writes nothing.
    const std::string large = dir.write("large.tja", "");
    std::filesystem::resize_file(large, ChartFile::kMaxBytes + 1);
    // The length is given because the zeros would otherwise end the string early: two bytes of
    // mark and eight characters of two bytes make 18.
    const std::string utf16 = dir.write("utf16.tja", std::string("\xFF\xFET\0I\0T\0L\0E\0:\0x\0\n\0", 18));
    struct Case {
        std::string path, reason;
    };
    std::vector<Case> cases = {
        {missing, "no such file"},
        {folder, "is a folder, not a chart"},
        {large, "too large to be a chart"},
        {utf16, "UTF-16 is not supported: save it as UTF-8 or Shift_JIS"},
    };
    // Permissions do not stop the superuser.
    if (::geteuid() != 0) {
        const std::string locked = dir.write("locked.tja", "TITLE:x\n");
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        cases.push_back({locked, "cannot be read (no permission or a read error)"});
    }
    for (const Case& c : cases) {
        // Both commands must give the same reason for the same file; only the command name at the
        // start of the message differs.
        for (const std::vector<std::string>& call :
             {std::vector<std::string>{"header", c.path},
              std::vector<std::string>{"dump", c.path, "--course", "oni"}}) {
            SCOPED_TRACE(call[0] + " " + c.reason);
            const ToolRun run = runTool(call);
            EXPECT_EQ(run.status, 1);
            // The whole of standard error is compared, so an additional line or a second message
            // fails the test.
            EXPECT_EQ(run.err, "taiko-tool " + call[0] + ": " + c.path + ": " + c.reason + "\n");
        }
    }
}

TEST_F(TaikoToolTest, CourseNamesInAnyCaseAndAMissingCourseIsAnError) {
    const std::string path = dir.write("a.tja", "COURSE:Hard\nLEVEL:4\n#START\n1,\n#END\n");
    // The number 2 names the same course as hard, whatever the case of the letters.
    for (const char* name : {"hard", "HARD", "Hard", "2"}) {
        const ToolRun run = runTool({"dump", path, "--course", name});
        EXPECT_EQ(run.status, 0) << name << run.err;
    }
    const ToolRun missing = runTool({"dump", path, "--course", "Oni"});
    EXPECT_EQ(missing.status, 1);
    // A course that is absent prints no JSON, unlike a course that is present and fails to parse.
    // The message names the course in lower case even when it was asked for as Oni.
    EXPECT_TRUE(missing.out.empty());
    EXPECT_EQ(missing.err, "taiko-tool dump: " + path + ": no oni course (a section closed by #END)\n");
    const ToolRun help = runTool({"dump", "--help"});
    EXPECT_NE(help.out.find("easy|normal|hard|oni|edit|tower"), std::string::npos) << help.out;
}

TEST_F(TaikoToolTest, ScanOfAMissingFolderIsAnError) {
    const ToolRun run = runTool({"scan", dir.file("nowhere")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(dir.file("nowhere") + ": no such folder"), std::string::npos) << run.err;
}

// A beat at 1e-45 BPM would last 60000 / 1e-45 ms, about 6e49, far beyond the range of a 32-bit
// float. Balloon counts are warned of at 0 and below, while a count of 1 draws no warning.
TEST_F(TaikoToolTest, CheckWarnsOfTimesThatAreNoNumberBalloonsOfNoHitsAndCoursesWithoutLevel) {
    struct Case {
        std::string chart, warning;
    } cases[] = {
        {"BPM:1e-45\nCOURSE:Oni\nLEVEL:1\n#START\n1,\n1,\n#END\n", "its time is not a finite number"},
        {"COURSE:Oni\nLEVEL:1\n#START\n1,\n#DELAY 1e38\n1,\n#DELAY 1e38\n1,\n#END\n",
         "its time is not a finite number"},
        {"COURSE:Oni\nLEVEL:1\nBALLOON:0\n#START\n7008,\n#END\n", "a balloon of 0 hits"},
        {"COURSE:Oni\nLEVEL:1\nBALLOON:-3\n#START\n9008,\n#END\n", "a balloon of -3 hits"},
        {"COURSE:Oni\nLEVEL:1\nBALLOON:1\n#START\n7008,\n#END\n", ""},
        // Song select lists no course without a level.
        {"COURSE:Oni\n#START\n1,\n#END\n", "oni: no LEVEL (or LEVEL 0)"},
        {"COURSE:Hard\nLEVEL:0\n#START\n1,\n#END\n", "hard: no LEVEL (or LEVEL 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        const std::string path = dir.write("w.tja", c.chart);
        const ToolRun run = runTool({"check", path});
        const Json doc = parseJson(run.out);
        ASSERT_TRUE(doc) << run.out;
        const cJSON* chart = cJSON_GetArrayItem(item(doc.get(), "charts"), 0);
        const cJSON* warnings = item(chart, "warnings");
        // An empty text means that no warning is expected. It needs a branch of its own, since
        // searching for an empty string succeeds in any text.
        if (c.warning.empty()) {
            EXPECT_EQ(cJSON_GetArraySize(warnings), 0);
        } else {
            // More than one warning is allowed, but the expected one has to come first.
            ASSERT_GE(cJSON_GetArraySize(warnings), 1);
            EXPECT_NE(test::text(cJSON_GetArrayItem(warnings, 0)).find(c.warning), std::string::npos);
        }
        // Warnings leave the chart as it reads.
        EXPECT_TRUE(flag(chart, "ok"));
    }
}

TEST_F(TaikoToolTest, CheckReportsAThemeWhoseIncludedFilesAreMissing) {
    // Neither of the two named files is written, so both lines are problems. They are reported in
    // line order, and the names are resolved against the folder of default.csv.
    dir.write("theme/default/default.csv", "#SINGLE,parts.csv\n#SOUND,sound.csv\n");
    const ToolRun run = runTool({"check", dir.path()});
    const Json doc = parseJson(run.out);
    ASSERT_TRUE(doc) << run.out;
    // The folder holds no chart, so the status of 1 comes from the theme alone.
    EXPECT_EQ(run.status, 1);
    const cJSON* theme = cJSON_GetArrayItem(item(doc.get(), "themes"), 0);
    EXPECT_FALSE(flag(theme, "ok"));
    const cJSON* problems = item(theme, "problems");
    ASSERT_EQ(cJSON_GetArraySize(problems), 2);
    EXPECT_EQ(text(cJSON_GetArrayItem(problems, 0), "kind"), "missing include");
    EXPECT_EQ(text(cJSON_GetArrayItem(problems, 1), "name"), dir.path() + "/theme/default/sound.csv");
    EXPECT_EQ(number(cJSON_GetArrayItem(problems, 1), "line"), 2);
}

TEST_F(TaikoToolTest, UsageErrors) {
    // The chart itself can be read, so the calls that name it fail because of their arguments. The
    // first two calls have no known command at all.
    const std::string path = dir.write("a.tja", "#START\n1,\n#END\n");
    const std::vector<std::vector<std::string>> calls = {
        {},
        {"frobnicate"},
        {"dump", path},
        {"dump", path, "--course", "7"},
        {"dump", path, "--course", "3", "--lane", "X"},
        {"dump", path, "--course", "3", "--set", "tk_judge0=3"},
        {"dump", path, "--course", "3", "--set", "tk_turn=2"},
        {"dump", path, "--course", "3", "--seed", "-1"},
        {"header"},
        {"check"},
    };
    for (const std::vector<std::string>& call : calls) {
        const std::string shown = (call.empty() ? "(none)" : call[0]) + " " + std::to_string(call.size());
        const ToolRun run = runTool(call);
        // Status 2 keeps a wrong call apart from a chart that fails, which gives 1. Nothing may
        // reach standard output, where a reader expects JSON.
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_TRUE(run.out.empty()) << shown;
        // A known command shows its own usage line; anything else lists every command.
        const bool known = !call.empty() && call[0] != "frobnicate";
        const std::string usage = known ? "usage: taiko-tool " + call[0] + " " : "  taiko-tool scan ROOT";
        EXPECT_NE(run.err.find(usage), std::string::npos) << shown << ": " << run.err;
    }
}

TEST_F(TaikoToolTest, HelpOnEveryCommand) {
    for (const std::string command :
         {"", "dump", "header", "check", "scan", "search", "theme", "contact-sheet", "play"}) {
        // With an empty command the call is just --help; otherwise the command is put in front, as
        // in dump --help.
        std::vector<std::string> call = {"--help"};
        if (!command.empty()) call.insert(call.begin(), command);
        const ToolRun run = runTool(call);
        EXPECT_EQ(run.status, 0) << command;
        // Help that was asked for goes to standard output with status 0, the reverse of a usage
        // error, which writes to standard error.
        EXPECT_TRUE(run.err.empty()) << command << ": " << run.err;
        // The program's help lists every command; a command's help shows its own line and options.
        const std::string usage =
            command.empty() ? "  taiko-tool contact-sheet OUT.png" : "usage: taiko-tool " + command;
        EXPECT_NE(run.out.find(usage), std::string::npos) << command << ": " << run.out;
        if (!command.empty()) {
            EXPECT_NE(run.out.find("--help"), std::string::npos) << run.out;
        }
        // Values are named by the words of the usage line, not by the parser's types and checks.
        // search's own argument is named TEXT: its usage and its line are words, not noise.
        std::string words = run.out;
        for (const std::string named : {"ROOT TEXT", "\n  TEXT "}) {
            // The search starts again from the front after each removal and ends because the text
            // gets shorter every time. Without these removals, search's own argument would be
            // found as TEXT in the check below.
            for (size_t at = words.find(named); at != std::string::npos; at = words.find(named))
                words.erase(at, named.size());
        }
        for (const char* noise : {"TEXT", "INT", "REQUIRED", "Excludes"})
            EXPECT_EQ(words.find(noise), std::string::npos) << command << ": " << noise << "\n" << run.out;
    }
}

}  // namespace
