/*
 * Scans small chart folders and checks the genres and songs that SongList builds from them. Each
 * test writes its files under root, runs checkDirectory over it, and then reads list.genres in
 * list order, so most expectations cover content and order together. Config's tk_song_order is
 * shared state that a scan reads by itself, which the sorting test uses by setting it before
 * scanning. The last test drives the same scan through beginScan and repeated scanFor calls and
 * compares it with a single checkDirectory.
 */
#include <algorithm>

#include "engine/AtomicFile.h"
#include "library/LibraryFixture.h"
#include "library/SongList.h"
#include "settings/Config.h"

namespace {

// The folderName expected of the built-in genre when the root has no genre.ini. With one, the
// root's own folder name is expected instead.
const std::string kBuiltInFolder = "\xFD\xBF\xBF\xBF\xBF\xBF";

// Keeps the order of the list, so comparing the result also checks the genre order. Tests that
// don't care about it sort the names first.
std::vector<std::string> genreNames(const SongList& list) {
    std::vector<std::string> names;
    for (const auto& genre : list.genres) names.push_back(genre.name);
    return names;
}

// Sorted, so a comparison says which songs a genre holds but nothing about their order. Order has
// to be checked on genre.songs itself.
std::vector<std::string> songFiles(const Genre& genre) {
    std::vector<std::string> files;
    for (const auto& song : genre.songs) files.push_back(song.fileName);
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

using SongListScan = LibraryFixture;

TEST_F(SongListScan, ChartsOutsideGenresLandInTheBuiltInGenre) {
    write("a.tja", chart("A"));
    write("b.tja", chart("B"));
    // Must not turn up among the songs, since it is audio and not a chart.
    write("song.ogg", "");
    SongList list;
    list.checkDirectory(root.string());
    ASSERT_EQ(list.genres.size(), 1u);
    const Genre& genre = list.genres[0];
    EXPECT_EQ(genre.name, "未分類");
    EXPECT_EQ(genre.folderName, kBuiltInFolder);
    // True although no genre.ini was written: the built-in genre counts as having one.
    EXPECT_TRUE(genre.hasIni);
    EXPECT_EQ(genre.genreColor, (engine::Color3B{166, 166, 166}));
    EXPECT_EQ(genre.fontColor, (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(songFiles(genre), (std::vector<std::string>{"a.tja", "b.tja"}));
}

TEST_F(SongListScan, SongCopiesTheChartHeaderAndItsHiScores) {
    write("Pops/genre.ini", "GenreName=Pops\n");
    write("Pops/song.ogg", "");
    write("Pops/x.tja", chart("Title X", 7));
    // The score file shares the chart's name up to the extension. Its course number is the index
    // into hiScores, so course 3 is read back from hiScores[3]. The offset under settings is kept
    // apart from the chart's own: 0.5 here, -1.25 in the song.
    write("Pops/x.tjhiscr",
          "{\"hiscore\":[{\"course\":3,\"score\":900,\"rate\":88,\"crown\":2}],"
          "\"settings\":{\"offset\":0.5}}");
    SongList list;
    list.checkDirectory(root.string());
    ASSERT_EQ(list.genres.size(), 1u);
    ASSERT_EQ(list.genres[0].songs.size(), 1u);
    const Song& song = list.genres[0].songs[0];
    EXPECT_EQ(song.title, "Title X");
    EXPECT_EQ(song.path, root.string() + "/Pops/x.tja");
    EXPECT_EQ(song.wave, root.string() + "/Pops/song.ogg");
    EXPECT_FLOAT_EQ(song.demoStart, 12.5f);
    EXPECT_FLOAT_EQ(song.offset, -1.25f);
    // The level given to chart() lands at index 3, the same index as the course in the score file;
    // courses the chart lacks stay 0.
    EXPECT_EQ(song.levels, (std::array<int32_t, 6>{0, 0, 0, 7, 0, 0}));
    EXPECT_EQ(song.hiScores[3].score, 900);
    EXPECT_EQ(song.hiScores[3].rate, 88);
    EXPECT_EQ(song.hiScores[3].crown, 2);
    EXPECT_FLOAT_EQ(song.settings.offset, 0.5f);
}

TEST_F(SongListScan, FoldersWithoutIniGiveTheirSongsToTheEnclosingGenre) {
    write("Pops/genre.ini", "GenreName=Pops\n");
    write("Pops/Sub/Deeper/c.tja", chart("C"));
    write("Pops/Sub/d.tja", chart("D"));
    write("Empty/genre.ini", "GenreName=Empty\n");
    SongList list;
    list.checkDirectory(root.string());
    auto names = genreNames(list);
    // The two folders are siblings, so the test must not depend on which one is scanned first.
    std::sort(names.begin(), names.end());
    // The built-in genre has no songs, so it is not listed; the empty genre is.
    EXPECT_EQ(names, (std::vector<std::string>{"Empty", "Pops"}));
    for (const auto& genre : list.genres) {
        if (genre.name == "Pops") {
            EXPECT_EQ(songFiles(genre), (std::vector<std::string>{"c.tja", "d.tja"}));
        } else {
            EXPECT_TRUE(genre.songs.empty());
        }
        // Depth counts folders below the root. Sub and Deeper have no genre.ini, so they add no
        // genre of their own and leave Pops at 1.
        EXPECT_EQ(genre.depth, 1);
    }
}

TEST_F(SongListScan, InnerGenreIsListedBeforeTheGenreAroundIt) {
    write("Outer/genre.ini", "GenreName=Outer\n");
    write("Outer/o.tja", chart("O"));
    write("Outer/Inner/genre.ini", "GenreName=Inner\n");
    write("Outer/Inner/i.tja", chart("I"));
    write("loose.tja", chart("L"));
    SongList list;
    list.checkDirectory(root.string());
    // A genre is added once everything inside it has been read, which puts the built-in genre,
    // standing for the root, last.
    EXPECT_EQ(genreNames(list), (std::vector<std::string>{"Inner", "Outer", "未分類"}));
    EXPECT_EQ(list.genres[0].depth, 2);
    // After a scan in the default order, sequence equals the position in the list; sort(0) needs
    // these numbers to bring that order back.
    for (size_t g = 0; g < list.genres.size(); ++g) EXPECT_EQ(list.genres[g].sequence, static_cast<int>(g));
}

TEST_F(SongListScan, GenreIniKeysAndColours) {
    struct Case {
        std::string ini;
        std::string name;
        engine::Color3B genreColor;
        engine::Color3B fontColor;
    };
    // Cut after 1,022 bytes, the tail of this name would be read as the genre's colour.
    const std::string longName(1012, 'g');
    // Without keys the name is empty, the genre colour red and the font white. An empty GenreName
    // takes the folder's name, while a missing one leaves the name empty. Keys must match in case
    // and start the line, and a repeated key overwrites the earlier value. A colour takes its six
    // hex digits and ignores what follows, but "#zz" gives black, not the default white.
    const Case cases[] = {
        {"GenreName=" + longName + "GenreColor=#00FF00\n",
         longName + "GenreColor=#00FF00",
         {255, 0, 0},
         {255, 255, 255}},
        {"GenreName=Rock\r\nGenreColor=#00FF00\nFontColor=#zz\n", "Rock", {0, 255, 0}, {0, 0, 0}},
        {"GenreName=\nGenreColor=#1a2B3c\n", "Folder", {0x1a, 0x2b, 0x3c}, {255, 255, 255}},
        {"GenreColor=#000001\n", "", {0, 0, 1}, {255, 255, 255}},
        {"GenreName=First\nGenreName=Second\nFontColor=#FF0000xyz\n", "Second", {255, 0, 0}, {255, 0, 0}},
        {"genrename=lower\n GenreName=indented\n", "", {255, 0, 0}, {255, 255, 255}},
        {"\xEF\xBB\xBFGenreName=Marked\n", "Marked", {255, 0, 0}, {255, 255, 255}},
        {"GenreName=\x83\x51\x81\x5B\x83\x80\n", "ゲーム", {255, 0, 0}, {255, 255, 255}},
        // Alone, "桜x" and "炎Homura" are taken for Shift_JIS; the file says UTF-8.
        {"GenreName=\xE6\xA1\x9Cx\n", "\xE6\xA1\x9Cx", {255, 0, 0}, {255, 255, 255}},
        {"\xEF\xBB\xBFGenreName=\xE7\x82\x8EHomura\n", "\xE7\x82\x8EHomura", {255, 0, 0}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        std::filesystem::remove_all(root / "Folder");
        // Written in capitals, unlike in the other tests, so the file has to be found whatever the
        // case of its name.
        write("Folder/GENRE.INI", c.ini);
        SongList list;
        list.checkDirectory(root.string());
        // Folder is listed without any songs because it has an ini; the built-in genre is empty
        // and stays out.
        ASSERT_EQ(list.genres.size(), 1u);
        EXPECT_EQ(list.genres[0].name, c.name);
        EXPECT_EQ(list.genres[0].folderName, "Folder");
        EXPECT_EQ(list.genres[0].genreColor, c.genreColor);
        EXPECT_EQ(list.genres[0].fontColor, c.fontColor);
    }
}

TEST_F(SongListScan, GenreIniInTheRootNamesTheBuiltInGenre) {
    struct Case {
        const char* name;
        bool looseSong;
        std::vector<std::string> genres;
    };
    const Case cases[] = {
        {"with songs of its own", true, {"Pops", "Root"}},
        {"without songs it stays unlisted", false, {"Pops"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the root itself, so a loose.tja from the case before cannot keep the built-in
        // genre listed.
        std::filesystem::remove_all(root);
        write("genre.ini", "GenreName=Root\nGenreColor=#0000FF\n");
        write("Pops/genre.ini", "GenreName=Pops\n");
        write("Pops/p.tja", chart("P"));
        if (c.looseSong) write("loose.tja", chart("L"));
        SongList list;
        list.checkDirectory(root.string());
        // Stops the test on a mismatch, because back() below is taken to be the built-in genre.
        ASSERT_EQ(genreNames(list), c.genres);
        if (!c.looseSong) continue;
        const Genre& builtIn = list.genres.back();
        EXPECT_EQ(builtIn.folderName, root.filename().string());
        EXPECT_EQ(builtIn.genreColor, (engine::Color3B{0, 0, 255}));
        EXPECT_EQ(builtIn.depth, 0);
        EXPECT_EQ(songFiles(builtIn), (std::vector<std::string>{"loose.tja"}));
    }
}

// A chart folder chosen with a trailing "/" still names an unnamed genre after the folder.
TEST_F(SongListScan, EmptyGenreNameInARootGivenWithASlashIsTheFolderName) {
    write("genre.ini", "GenreName=\n");
    write("loose.tja", chart("L"));
    SongList list;
    // A std::filesystem::path ending in a slash has an empty filename(), so the last component of
    // this string cannot serve as the genre's name as it stands.
    list.checkDirectory(root.string() + "/");
    ASSERT_EQ(list.genres.size(), 1u);
    EXPECT_EQ(list.genres[0].name, root.filename().string());
    EXPECT_EQ(list.genres[0].folderName, root.filename().string());
}

// The extension counts in any case, and ".tja.txt" is a chart while a plain ".txt" is not. Score
// files, the temporary file of a save and anything below a folder starting with a dot are passed
// over.
TEST_F(SongListScan, WhichFilesAreCharts) {
    write("Song.TJA", chart("upper"));
    write("x.tja.txt", chart("txt"));
    write("x.tja.tjhiscr", "{}");
    write("notes.txt", "TITLE:no\n");
    write(".hidden/h.tja", chart("hidden"));
    // What a save cut short before its rename leaves beside "x.tja.txt".
    ASSERT_TRUE(engine::writeTemporaryFile(SongList::hiScorePath((root / "x.tja.txt").string()), "{}"));
    SongList list;
    list.checkDirectory(root.string());
    ASSERT_EQ(list.genres.size(), 1u);
    EXPECT_EQ(songFiles(list.genres[0]), (std::vector<std::string>{"Song.TJA", "x.tja.txt"}));
}

// Not even the built-in genre appears, and the failure shows only as an empty list.
TEST_F(SongListScan, UnreadableRootGivesAnEmptyLibrary) {
    SongList list;
    list.checkDirectory((root / "missing").string());
    EXPECT_TRUE(list.genres.empty());
}

TEST_F(SongListScan, SortOrders) {
    write("B/genre.ini", "GenreName=Zeta\n");
    write("B/b2.tja", chart("beta"));
    write("B/b1.tja", chart("alpha"));
    write("A/genre.ini", "GenreName=\xE3\x81\x82\n");  // "あ" sorts after ASCII and before 未
    write("A/a.tja", chart("a"));
    write("loose.tja", chart("loose"));
    write("song.ogg", "");
    write("A/song.ogg", "");
    write("B/song.ogg", "");

    // Set before the scan, since checkDirectory sorts its result by this setting. Order 1 goes by
    // folder and file name: "あ" comes first because its folder is A, ahead of Zeta in B.
    Config::getInstance()->tk_song_order = 1;
    SongList byFile;
    byFile.checkDirectory(root.string());
    EXPECT_EQ(genreNames(byFile), (std::vector<std::string>{"あ", "Zeta", "未分類"}));
    EXPECT_EQ(byFile.genres[1].songs[0].fileName, "b1.tja");

    Config::getInstance()->tk_song_order = 2;
    SongList byName;
    byName.checkDirectory(root.string());
    // Names compare by bytes: Z is 5A, あ starts with E3 and 未 with E6.
    EXPECT_EQ(genreNames(byName), (std::vector<std::string>{"Zeta", "あ", "未分類"}));
    EXPECT_EQ(byName.genres[0].songs[0].title, "alpha");

    // Order 0 restores the scan order from the sequence numbers kept by the scan.
    Config::getInstance()->tk_song_order = 0;
    SongList scanned;
    scanned.checkDirectory(root.string());
    // Reorders the list in place, without scanning again, from order 2 back to the order of the
    // scan.
    byName.sort(0);
    EXPECT_EQ(genreNames(byName), genreNames(scanned));
    for (size_t g = 0; g < scanned.genres.size(); ++g) {
        // Equal sizes are required before the inner loop indexes both lists with the same s.
        ASSERT_EQ(byName.genres[g].songs.size(), scanned.genres[g].songs.size());
        for (size_t s = 0; s < scanned.genres[g].songs.size(); ++s)
            EXPECT_EQ(byName.genres[g].songs[s].fileName, scanned.genres[g].songs[s].fileName);
    }
    byName.sort(7);  // unknown orders change nothing
    EXPECT_EQ(genreNames(byName), genreNames(scanned));
}

TEST_F(SongListScan, AScanInStepsGivesTheLibraryOfAScanAtOnce) {
    write("Pops/genre.ini", "GenreName=Pops\n");
    for (const char* name : {"Pops/a.tja", "Pops/Sub/b.tja", "Rock/c.tja", "d.tja", "Rock/Deep/e.tja"})
        write(name, chart(name));
    write("Rock/genre.ini", "GenreName=Rock\n");
    SongList whole;
    whole.checkDirectory(root.string());

    SongList stepped;
    stepped.beginScan(root.string());
    // Starts at 1 to count the last scanFor call, which returns true and so skips the loop body.
    int steps = 1;
    while (!stepped.scanFor(std::chrono::steady_clock::duration::zero())) {
        EXPECT_TRUE(stepped.scanning());
        ++steps;
    }
    EXPECT_FALSE(stepped.scanning());
    // A scan that ignored its time limit would finish in the first call and leave steps at 1.
    EXPECT_GT(steps, 5) << "a slice of no time still reads one entry";
    ASSERT_EQ(genreNames(stepped), genreNames(whole));
    for (size_t g = 0; g < whole.genres.size(); ++g) {
        ASSERT_EQ(stepped.genres[g].songs.size(), whole.genres[g].songs.size());
        for (size_t i = 0; i < whole.genres[g].songs.size(); ++i) {
            EXPECT_EQ(stepped.genres[g].songs[i].path, whole.genres[g].songs[i].path);
            // The sequence must match too, or a later sort(0) would order the two libraries
            // differently.
            EXPECT_EQ(stepped.genres[g].songs[i].sequence, whole.genres[g].songs[i].sequence);
        }
    }
}
