/*
 * Checks how the game settles on a chart folder, fills a new one with the demo songs, mends demo
 * files cut short, and keeps the chosen song through sorting and rescanning. The fixture lays out
 * its own bundled demo songs in a temporary folder and puts a counting host behind Platform;
 * restart() then acts as a new start of the game, with only the settings file carried over. Most
 * tests set up folders, call checkDirectory() and look at the disk and at the song list. The
 * singletons, the bridge and the search paths are shared by the process, so TearDown puts them
 * back.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/Platform.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "host/DesktopPlatform.h"
#include "settings/Config.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A host that counts how often it is asked for storage.
struct FakeHost : PlatformBridge {
    std::string internal;
    std::string external;
    // The counts live in the fixture, because Platform takes ownership of the host and a later
    // restart replaces it.
    int *internalCalls, *externalCalls;
    FakeHost(std::string in, std::string ex, int* inCalls, int* exCalls)
        : internal(std::move(in)), external(std::move(ex)), internalCalls(inCalls), externalCalls(exCalls) {}
    std::string getInternalStorage() override {
        ++*internalCalls;
        return internal;
    }
    std::string getExternalStorage() override {
        ++*externalCalls;
        return external;
    }
    // The charts written here are plain ASCII, so no conversion is needed.
    std::string sjis2utf8(const std::string& bytes) override { return bytes; }
    void copyToClipboard(const std::string&) override {}
    void openLink(const std::string&) override {}
};

class CheckDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = folder_.path();
        ASSERT_FALSE(root_.empty());
        fs::create_directories(root_ / "resources/demo/Demo songs");
        std::ofstream(root_ / "resources/demo/Demo songs/genre.ini") << "[Genre]\nGenreName=Demo\n";
        std::ofstream(root_ / "resources/demo/Demo songs/demo.tja")
            << "TITLE:Demo\nCOURSE:Easy\n#START\n1,\n#END\n";
        // A best left by a play of the bundled chart from the command line.
        std::ofstream(root_ / "resources/demo/Demo songs/demo.tjhiscr") << "{}";
        // The search paths belong to the whole process; TearDown restores the ones saved here.
        oldPaths_ = engine::FileUtils::getInstance().getSearchPaths();
        // The temporary folder is listed ahead of the real resources, so that its small demo
        // folder is the one found.
        engine::FileUtils::getInstance().setSearchPaths({(root_ / "resources").string(), TAIKO_RESOURCE_DIR});
        engine::KeyValueStore::getInstance().setFilePath((root_ / "settings.json").string());
        restart();
    }
    void TearDown() override {
        GameData::destroyInstance();
        Config::destroyInstance();
        // The fake host points at counters inside this fixture, so it must not stay installed once
        // the fixture is gone.
        Platform::setBridge(nullptr);
        engine::FileUtils::getInstance().setSearchPaths(oldPaths_);
    }
    // A new start of the game with a host that offers these storage folders.
    void restart(const std::string& internal = "", const std::string& external = "") {
        // Both singletons are dropped so that nothing held only in memory survives; what was saved
        // comes back through load() below.
        GameData::destroyInstance();
        Config::destroyInstance();
        // Zeroed at every restart, so the counts cover one start only.
        internalCalls_ = externalCalls_ = 0;
        Platform::setBridge(std::make_unique<FakeHost>(internal, external, &internalCalls_, &externalCalls_));
        engine::KeyValueStore::getInstance().setFilePath((root_ / "settings.json").string());
        Config::getInstance()->load();
    }

    test::TempDir folder_;
    fs::path root_;
    std::vector<std::string> oldPaths_;
    int internalCalls_ = 0;
    int externalCalls_ = 0;
};

TEST_F(CheckDirectoryTest, FirstStartMakesChartFolderWithDemoSongs) {
    // Only the internal folder exists; "sd" is offered but not made, and the external storage must
    // not even be asked for.
    fs::create_directories(root_ / "internal");
    restart((root_ / "internal").string(), (root_ / "sd").string());
    GameData::getInstance()->checkDirectory();
    const fs::path tja = root_ / "internal/TJA";
    EXPECT_EQ(Config::getInstance()->tk_searchpath, tja.string());
    EXPECT_TRUE(fs::is_directory(tja));
    EXPECT_TRUE(fs::is_regular_file(tja / "Demo songs/demo.tja"));
    EXPECT_TRUE(fs::is_regular_file(tja / "Demo songs/genre.ini"));
    EXPECT_FALSE(fs::exists(tja / "Demo songs/demo.tjhiscr")) << "a new player starts with no best";
    EXPECT_EQ(externalCalls_, 0);

    // Kept in memory until saved; the next start takes it from the store and asks the host nothing.
    ASSERT_TRUE(Config::getInstance()->save());
    // These folders differ from the saved one, so the path found next can only have come from the
    // settings file.
    restart("/elsewhere", "/elsewhere2");
    EXPECT_EQ(Config::getInstance()->tk_searchpath, tja.string());
    // Removed to show that a second check of an existing chart folder does not bring a demo song
    // back.
    fs::remove(tja / "Demo songs/demo.tja");
    GameData::getInstance()->checkDirectory();
    EXPECT_EQ(internalCalls_, 0);
    EXPECT_EQ(externalCalls_, 0);
    EXPECT_EQ(Config::getInstance()->tk_searchpath, tja.string());
    EXPECT_FALSE(fs::exists(tja / "Demo songs/demo.tja")) << "demo songs are copied only into a new folder";
}

TEST_F(CheckDirectoryTest, StorageChoices) {
    struct Case {
        const char* name;
        std::string internal;
        std::string external;
        std::string searchPath;
        bool demoCopied;
    };
    // "sd" exists without a chart folder and "old" with one, while "missing" is not made at all.
    // The cases below depend on exactly this layout.
    fs::create_directories(root_ / "sd");
    fs::create_directories(root_ / "old/TJA");
    const Case cases[] = {
        {"no internal storage: the removable medium", "", (root_ / "sd").string(),
         (root_ / "sd/TJA").string(), true},
        {"chart folder already there", (root_ / "old").string(), "", (root_ / "old/TJA").string(), false},
        {"no storage at all", "", "", "", false},
        {"parent missing: creation fails quietly", (root_ / "missing/deeper").string(), "",
         (root_ / "missing/deeper/TJA").string(), false},
    };
    for (const Case& test : cases) {
        // The path found in one case is not saved, so the next start has none and must ask the
        // host again.
        restart(test.internal, test.external);
        GameData::getInstance()->checkDirectory();
        Config* config = Config::getInstance();
        EXPECT_EQ(config->tk_searchpath, test.searchPath) << test.name;
        EXPECT_TRUE(config->isInitSearchPath()) << test.name;
        EXPECT_EQ(internalCalls_, 1) << test.name;
        // The external storage is asked for only when the internal one is empty.
        EXPECT_EQ(externalCalls_, test.internal.empty() ? 1 : 0) << test.name;
        // With no storage the search path is empty and this becomes a relative path, looked up
        // from the working folder.
        EXPECT_EQ(fs::exists(fs::path(test.searchPath) / "Demo songs/demo.tja"), test.demoCopied)
            << test.name;
    }
    // Neither level of the missing parent may be created on the way to the chart folder.
    EXPECT_FALSE(fs::exists(root_ / "missing"));
}

TEST_F(CheckDirectoryTest, DesktopFirstStartUsesTheXdgDataFolder) {
    {
        // The variable is needed only while the folder is chosen; the checks after the block use
        // full paths.
        test::ScopedEnvironment env;
        env.set("XDG_DATA_HOME", (root_ / "xdg").string());
        // Replaces the fake host. Unlike the missing parent in the cases above, the folders "xdg"
        // and "xdg/taiko" must come into being here, though the test makes neither.
        host::installDesktopPlatform();
        GameData::getInstance()->checkDirectory();
    }
    EXPECT_EQ(Config::getInstance()->tk_searchpath, (root_ / "xdg/taiko/TJA").string());
    EXPECT_TRUE(fs::is_regular_file(root_ / "xdg/taiko/TJA/Demo songs/demo.tja"));
}

// Bytes of a bundled music file, larger than a nearly full disk takes.
std::string musicBytes() {
    std::string bytes(64 * 1024, '\0');
    // The bytes vary with their position, so a cut, shifted or zero-filled copy does not compare
    // equal: the first three are 0, 221 (7919 >> 3 = 989, low byte) and 187.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
    return bytes;
}

// Entries of `folder`, by name.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order; sorting makes the result comparable. Names that
    // begin with a dot are included, which is how a leftover copy folder would show.
    std::sort(names.begin(), names.end());
    return names;
}

// No file may grow past `bytes` while it lives, as on a disk with that much room left.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error, as a full disk does, so it is set before the limit is
        // lowered.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit is lowered; with the hard one untouched, the destructor may raise it
        // again without special rights.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit goes back first, so there is no moment at which it is low and the signal can end
    // the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    void (*oldHandler_)(int);
};

TEST_F(CheckDirectoryTest, DemoSongsArriveWholeOrNotAtAll) {
    test::writeFile((root_ / "resources/demo/Demo songs/demo.ogg").string(), musicBytes());
    fs::create_directories(root_ / "full");
    fs::create_directories(root_ / "roomy");
    // A start cut short during the copy left part of it.
    test::writeFile((root_ / "roomy/.TJA.copying/Demo songs/demo.ogg").string(), "part");
    {
        // The limit holds for each file, not for their sum: the 64 KiB of music cannot pass 16
        // KiB, while the small charts would fit. One failed file must therefore undo the whole
        // copy.
        const FileSizeLimit nearlyFull(16 * 1024);
        restart((root_ / "full").string());
        GameData::getInstance()->checkDirectory();
    }
    EXPECT_EQ(namesIn(root_ / "full"), std::vector<std::string>{"TJA"}) << "no part copy is left beside it";
    EXPECT_TRUE(namesIn(root_ / "full/TJA").empty()) << "no cut music, no empty charts";

    restart((root_ / "roomy").string());
    GameData::getInstance()->checkDirectory();
    EXPECT_EQ(namesIn(root_ / "roomy"), std::vector<std::string>{"TJA"});
    const fs::path songs = root_ / "roomy/TJA/Demo songs";
    // The high score file among the bundled songs is not in the list, and neither may the "part"
    // left by the broken start survive as the music.
    EXPECT_EQ(namesIn(songs), (std::vector<std::string>{"demo.ogg", "demo.tja", "genre.ini"}));
    EXPECT_EQ(test::readFile((songs / "demo.ogg").string()), musicBytes());
}

// A file counts as cut short when it is empty or holds just the beginning of the bundled one.
// "TITLE:Mine" parts from "TITLE:Changed" after the colon, so it is kept although it is shorter.
TEST_F(CheckDirectoryTest, DemoFilesCutShortAreCopiedAgainAndNothingElseIsTouched) {
    const fs::path bundled = root_ / "resources/demo/Demo songs";
    test::writeFile((bundled / "demo.ogg").string(), musicBytes());
    test::writeFile((bundled / "changed.tja").string(), "TITLE:Changed\nCOURSE:Easy\n#START\n1,\n#END\n");
    test::writeFile((bundled / "deleted.tja").string(), "TITLE:Deleted\nCOURSE:Easy\n#START\n1,\n#END\n");
    const fs::path songs = root_ / "charts/Demo songs";
    const struct Case {
        const char* file;
        std::string before, after;
    } cases[] = {
        {"demo.tja", "", test::readFile((bundled / "demo.tja").string())},
        {"genre.ini", "", test::readFile((bundled / "genre.ini").string())},
        {"demo.ogg", musicBytes().substr(0, 5000), musicBytes()},
        {"changed.tja", "TITLE:Mine\n", "TITLE:Mine\n"},  // shorter, but the player's own text
        {"mine.tja", "", ""},                             // no bundled file of that name
    };
    for (const Case& c : cases) test::writeFile((songs / c.file).string(), c.before);
    // Set directly, so the folder counts as already chosen and the host's storage plays no part.
    Config::getInstance()->tk_searchpath = (root_ / "charts").string();
    GameData::getInstance()->checkDirectory();
    for (const Case& c : cases) EXPECT_EQ(test::readFile((songs / c.file).string()), c.after) << c.file;
    EXPECT_FALSE(fs::exists(songs / "deleted.tja")) << "a demo song the player removed stays removed";
    EXPECT_FALSE(fs::exists(songs / "demo.tjhiscr"));
    EXPECT_EQ(GameData::getInstance()->songList.genres.size(), 1u);
}

// True when `song` is one of the library's own entries (not a freed or moved one).
bool inLibrary(const Song* song) {
    // Compares addresses and never reads through the pointer, so it may be given one whose song
    // has been freed. A copy with the same path would not count.
    for (Genre& genre : GameData::getInstance()->songList.genres)
        for (Song& entry : genre.songs)
            if (&entry == song) return true;
    return false;
}

TEST_F(CheckDirectoryTest, SelectedSongFollowsRescanAndSortOrIsCleared) {
    const fs::path charts = root_ / "charts";
    fs::create_directories(charts / "pop");
    std::ofstream(charts / "pop/genre.ini") << "[Genre]\nGenreName=Pop\n";
    // File order and title order differ on purpose: a.tja comes first by file but last by title,
    // after "Alpha" and "Mid".
    const std::pair<const char*, const char*> songs[] = {
        {"a.tja", "Zeta"}, {"b.tja", "Alpha"}, {"c.tja", "Mid"}};
    for (auto [file, title] : songs)
        std::ofstream(charts / "pop" / file)
            << "TITLE:" << title << "\nCOURSE:Oni\nLEVEL:5\n#START\n1,\n#END\n";
    Config::getInstance()->tk_searchpath = charts.string();
    GameData* data = GameData::getInstance();
    data->checkDirectory();
    data->sortSongList(1);
    ASSERT_EQ(data->songList.genres.size(), 1u);
    ASSERT_EQ(data->songList.genres[0].songs.size(), 3u);
    // The selection is a pointer into the song list, so sorting and rescanning must both move it
    // along; the path is what identifies the song afterwards.
    data->selectedSong = &data->songList.genres[0].songs[0];
    const std::string chosen = (charts / "pop/a.tja").string();
    ASSERT_EQ(data->selectedSong->path, chosen);

    // By title "Zeta" moves from first to last; the slot it left holds another song now.
    data->sortSongList(2);
    ASSERT_NE(data->selectedSong, nullptr);
    EXPECT_EQ(data->selectedSong->path, chosen);
    EXPECT_EQ(data->selectedSong, &data->songList.genres[0].songs[2]);

    // A rescan frees every entry; the selection moves to the new one.
    data->checkDirectory();
    ASSERT_NE(data->selectedSong, nullptr);
    EXPECT_TRUE(inLibrary(data->selectedSong));
    EXPECT_EQ(data->selectedSong->path, chosen);
    EXPECT_EQ(data->selectedSong->title, "Zeta");

    // Gone from the folder: nothing is selected any more.
    fs::remove(charts / "pop/a.tja");
    data->checkDirectory();
    EXPECT_EQ(data->selectedSong, nullptr);
    // Sorting with nothing selected must leave it so.
    data->sortSongList(0);
    EXPECT_EQ(data->selectedSong, nullptr);
}

TEST_F(CheckDirectoryTest, ALibraryReadInStepsReplacesTheOldOneOnlyWhenComplete) {
    const fs::path charts = root_ / "charts";
    for (const char* name : {"a", "b", "c"})
        test::writeFile((charts / name / (std::string(name) + ".tja")).string(),
                        "TITLE:" + std::string(name) + "\nCOURSE:Oni\nLEVEL:5\n#START\n1,\n#END\n");
    Config::getInstance()->tk_searchpath = charts.string();
    GameData* data = GameData::getInstance();
    data->checkDirectory();
    ASSERT_EQ(data->songList.genres.size(), 1u);
    ASSERT_EQ(data->songList.genres[0].songs.size(), 3u);
    auto& songs = data->songList.genres[0].songs;
    Song* chosen =
        &*std::find_if(songs.begin(), songs.end(), [](const Song& song) { return song.title == "a"; });
    data->selectedSong = chosen;
    // Copied out, because `chosen` points into the old list and must not be read once the new one
    // has taken its place.
    const std::string chosenPath = chosen->path;

    // Makes the new library differ in size: 3 songs mean the old one is still in place, 2 mean the
    // new one.
    fs::remove_all(charts / "c");
    data->beginCheckDirectory();
    EXPECT_TRUE(data->isReading());
    int slices = 1;
    // With no time allowed, a call does as little as it can before returning, so the state between
    // steps can be looked at.
    while (!data->continueReading(std::chrono::steady_clock::duration::zero())) {
        // Song select keeps the library it was built on until the new one is whole.
        EXPECT_EQ(data->songList.genres[0].songs.size(), 3u);
        EXPECT_EQ(data->selectedSong, chosen);
        ++slices;
    }
    // The count starts at 1 for the call that finishes, so more than 1 means that at least one
    // call returned with the reading incomplete.
    EXPECT_GT(slices, 1);
    EXPECT_FALSE(data->isReading());
    ASSERT_EQ(data->songList.genres[0].songs.size(), 2u);
    ASSERT_NE(data->selectedSong, nullptr);
    EXPECT_EQ(data->selectedSong->path, chosenPath);

    // A rebuild at once drops a reading under way.
    data->beginCheckDirectory();
    data->checkDirectory();
    EXPECT_FALSE(data->isReading());
    EXPECT_EQ(data->songList.genres[0].songs.size(), 2u);
}

TEST(GameData, StartValues) {
    // An earlier test in the same program may have left an instance with other values.
    GameData::destroyInstance();
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data, GameData::getInstance());
    EXPECT_EQ(data->selectedSong, nullptr);
    EXPECT_TRUE(data->fromPlay);
    EXPECT_FALSE(data->newRecord);
    EXPECT_FLOAT_EQ(data->bpm, 150.0f);
    for (int32_t count : {data->greatCount, data->goodCount, data->badCount, data->score, data->rollCount,
                          data->maxCombo, data->crown})
        EXPECT_EQ(count, 0);
    EXPECT_FLOAT_EQ(data->gauge, 0.0f);
    EXPECT_TRUE(data->songList.genres.empty());
    GameData::destroyInstance();
}

}  // namespace
