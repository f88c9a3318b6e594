// The folder walks of the song scan and of taiko-tool check: depth, links and folders that cannot
// be read, the same in both.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/FileUtils.h"
#include "library/LibraryFixture.h"
#include "library/SongList.h"
#include "support/Json.h"
#include "support/TaikoTool.h"

namespace fs = std::filesystem;

namespace {

using test::at;
using test::text;

// The chart file names the scan found, by path below the root.
std::set<std::string> scannedCharts(const SongList& list, const fs::path& root) {
    std::set<std::string> paths;
    for (const Genre& genre : list.genres) {
        // The extra 1 drops the slash after the root. A chart reached by two different paths gives
        // two entries, which is how the link tests notice a folder walked twice.
        for (const Song& song : genre.songs) paths.insert(song.path.substr(root.string().size() + 1));
    }
    return paths;
}

// The chart paths `taiko-tool check` reported, below the root, and its document.
std::set<std::string> checkedCharts(const cJSON* doc, const fs::path& root) {
    // The paths are cut the same way as in scannedCharts, so the two sets can be compared
    // directly.
    std::set<std::string> paths;
    const cJSON* chart = nullptr;
    cJSON_ArrayForEach(chart, at(doc, "charts"))
        paths.insert(text(at(chart, "path")).substr(root.string().size() + 1));
    return paths;
}

// A limit on open files for the test's own process and the tools it starts.
class OpenFileLimit {
  public:
    // The old limits are read first so that the destructor can put them back. Processes started
    // while this object lives inherit the limit.
    explicit OpenFileLimit(rlim_t files) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        // The hard limit is kept as it was: an ordinary process may lower it but not raise it
        // again. The soft limit is capped by it, since a higher one would be refused.
        rlimit lowered = saved_;
        lowered.rlim_cur = std::min<rlim_t>(files, saved_.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

  private:
    rlimit saved_{};
};

class LibraryWalk : public LibraryFixture {};

// Built, walked and removed in three stages. Building and removing work with folder descriptors
// and short relative names, because a single path of this length is refused by the system.
TEST_F(LibraryWalk, ChartsAtAnyDepthAreFoundWithFewFilesOpen) {
    // 4,000 levels: the path (8,000 bytes) is longer than the system takes in one piece. Every
    // 64th level is held open to make and remove the chain without long lookups.
    constexpr int kDepth = 4000;
    // With 4,000 levels this holds 63 descriptors, for depths 0, 64, 128 and so on up to 3,968.
    // Any folder is then at most 63 steps below a held one.
    constexpr int kHeld = 64;
    std::vector<int> held;
    {
        int dir = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(dir, 0);
        for (int level = 0; level < kDepth; ++level) {
            // A duplicate is kept because dir itself is closed further down in this round. held[n]
            // is therefore the folder at depth 64 * n, which the removal relies on.
            if (level % kHeld == 0) held.push_back(::dup(dir));
            ASSERT_EQ(::mkdirat(dir, "d", 0755), 0);
            const int next = ::openat(dir, "d", O_RDONLY | O_DIRECTORY);
            ::close(dir);
            ASSERT_GE(next, 0);
            dir = next;
        }
        const std::string text = chart("Deep");
        const int file = ::openat(dir, "deep.tja", O_WRONLY | O_CREAT, 0644);
        ASSERT_EQ(::write(file, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(file);
        ::close(dir);
    }
    write("top.tja", chart("Top"));

    {
        // Far fewer files than there are levels: a walk that keeps one folder open per level would
        // run out long before the bottom. The limit ends with this block, before the removal.
        const OpenFileLimit limit(1024);
        SongList list;
        list.checkDirectory(root.string());
        const std::set<std::string> scanned = scannedCharts(list, root);
        // The two charts are top.tja and the one at the very bottom, whose path is too long to
        // spell out here.
        EXPECT_EQ(scanned.size(), 2u);
        EXPECT_EQ(scanned.count("top.tja"), 1u);
        EXPECT_TRUE(list.unreadableFolders.empty());

        const test::ToolRun run = test::runTaikoTool({"check", root.string()});
        const test::Json doc = test::parseJson(run.out);
        ASSERT_TRUE(doc) << run.err;
        // The tool has to find the same deep path as the scan, not just the same number of charts.
        EXPECT_EQ(checkedCharts(doc.get(), root), scanned);
        EXPECT_EQ(run.status, 0) << run.out;
    }

    // The temporary folder's own removal cannot take such paths: the chain goes bottom-up first.
    for (int level = kDepth; level > 0; --level) {
        // Each round opens the parent of the folder to remove. For level 4000 the parent is at
        // depth 3999, which is held[62] at depth 3968 and 31 steps of "/d" below it.
        const int parent = level - 1;
        std::string relative = ".";
        for (int i = parent % kHeld; i > 0; --i) relative += "/d";
        const int dir = ::openat(held[parent / kHeld], relative.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(dir, 0);
        // The deepest folder holds the chart file, and a folder must be empty before it can be
        // removed. In later rounds the folder inside has already gone.
        if (level == kDepth) {
            const int bottom = ::openat(dir, "d", O_RDONLY | O_DIRECTORY);
            ::unlinkat(bottom, "deep.tja", 0);
            ::close(bottom);
        }
        ASSERT_EQ(::unlinkat(dir, "d", AT_REMOVEDIR), 0) << level;
        ::close(dir);
    }
    // The held folders serve as starting points up to the last round, so they are closed after it.
    for (int fd : held) ::close(fd);
}

TEST_F(LibraryWalk, LinksAreFollowedAndAFolderReachedTwiceIsWalkedOnce) {
    write("Real/a.tja", chart("A"));
    fs::create_directory_symlink(root / "Real", root / "Linked");
    fs::create_symlink(root / "Real" / "a.tja", root / "b.tja");
    // Without a check for folders already seen, the walk would go from the root into Real, through
    // Up to the root and round again.
    fs::create_directory_symlink(root, root / "Real" / "Up");  // back to a folder being walked
    // A link to a file that does not exist must add no chart, as the count of two below shows.
    fs::create_symlink(root / "gone.tja", root / "broken.tja");

    SongList list;
    list.checkDirectory(root.string());
    // "Real" and "Linked" are one folder: whichever the listing gives first is walked.
    const std::set<std::string> scanned = scannedCharts(list, root);
    EXPECT_EQ(scanned.size(), 2u);
    // A link to a chart counts under its own path, even though the chart it points to is found as
    // well. Just folders are taken once.
    EXPECT_EQ(scanned.count("b.tja"), 1u);
    EXPECT_EQ(scanned.count("Real/a.tja") + scanned.count("Linked/a.tja"), 1u);

    const test::ToolRun run = test::runTaikoTool({"check", root.string()});
    const test::Json doc = test::parseJson(run.out);
    ASSERT_TRUE(doc) << run.err;
    EXPECT_EQ(checkedCharts(doc.get(), root), scanned);
}

TEST_F(LibraryWalk, FoldersLinkedByManyPathsAreWalkedOnceEach) {
    // Each level links twice to the next: 2^K paths lead to the bottom.
    constexpr int kLevels = 14;
    // Levels 0 to 13 lie side by side in "store". From level 0 there are 13 steps with two links
    // each, so 8,192 different ways lead to the last level.
    for (int level = 0; level < kLevels; ++level)
        fs::create_directories(root / "store" / std::to_string(level));
    for (int level = 0; level + 1 < kLevels; ++level) {
        const fs::path next = root / "store" / std::to_string(level + 1);
        fs::create_directory_symlink(next, root / "store" / std::to_string(level) / "a");
        fs::create_directory_symlink(next, root / "store" / std::to_string(level) / "b");
    }
    write("store/" + std::to_string(kLevels - 1) + "/deep.tja", chart("Deep"));

    SongList list;
    list.checkDirectory(root.string());
    // One entry means the last folder was entered by a single path, whichever came first.
    EXPECT_EQ(scannedCharts(list, root).size(), 1u);
    // Counted once each there are 16 folders: the root, "store" and the 14 levels. Counting each
    // path instead would run into the thousands.
    EXPECT_FALSE(list.folderLimitReached);

    const test::ToolRun run = test::runTaikoTool({"check", root.string()});
    const test::Json doc = test::parseJson(run.out);
    ASSERT_TRUE(doc) << run.err;
    EXPECT_EQ(checkedCharts(doc.get(), root).size(), 1u);
    EXPECT_FALSE(cJSON_IsTrue(at(doc.get(), "folderLimitReached")));
}

TEST_F(LibraryWalk, TheWalkStaysOnTheFileSystemOfTheChartFolder) {
    // A folder of another file system, linked into the chart folder.
    struct stat here {
    }, there{};
    // Often a file system in memory on Linux, while the chart folder is usually on disk. The
    // device numbers below decide whether the two really differ.
    const fs::path other = "/dev/shm";
    if (::stat(root.c_str(), &here) != 0 || ::stat(other.c_str(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no folder on another file system";
    // mkdtemp replaces the X letters inside the string itself, so the path is taken from it after
    // the call.
    std::string made = (other / "taiko-test-XXXXXX").string();
    if (!::mkdtemp(made.data())) GTEST_SKIP() << "cannot make a folder in " << other;
    const fs::path elsewhere = made;
    // This folder lies outside the fixture's own, which would remove just the link to it. The
    // destructor also runs when an ASSERT leaves the test early.
    struct Removed {
        fs::path path;
        ~Removed() { fs::remove_all(path); }
    } removed{elsewhere};
    test::writeFile((elsewhere / "far.tja").string(), chart("Far"));
    fs::create_directory_symlink(elsewhere, root / "Far");
    write("near.tja", chart("Near"));

    SongList list;
    list.checkDirectory(root.string());
    // The link to the other file system is passed over, while the chart beside it is still found.
    EXPECT_EQ(scannedCharts(list, root), std::set<std::string>{"near.tja"});
    const test::ToolRun run = test::runTaikoTool({"check", root.string()});
    const test::Json doc = test::parseJson(run.out);
    ASSERT_TRUE(doc) << run.err;
    EXPECT_EQ(checkedCharts(doc.get(), root), std::set<std::string>{"near.tja"});
}

TEST_F(LibraryWalk, TheWalkGivesUpAfterItsMostFolders) {
    for (int i = 0; i < 10; ++i) write("F" + std::to_string(i) + "/c.tja", chart("C"));
    // Ten folders with one chart each and the root make 11. A limit of 10 leaves nine after the
    // root, so nine charts are found; exactly 11 is enough and does not count as reached. A limit
    // of 1 covers the root alone, which has no chart of its own.
    const struct Case {
        size_t most;
        size_t charts;
        bool reached;
    } cases[] = {{11, 10, false}, {10, 9, true}, {5, 4, true}, {1, 0, true}};  // the root is a folder too
    for (const Case& c : cases) {
        SCOPED_TRACE(c.most);
        SongList list;
        list.setMaxFolders(c.most);
        list.checkDirectory(root.string());
        EXPECT_EQ(scannedCharts(list, root).size(), c.charts);
        EXPECT_EQ(list.folderLimitReached, c.reached);
    }
    // A new scan starts counting again.
    SongList list;
    // Five folders are the root and four with charts. If the count went on from the first scan,
    // the second would have none left and find nothing.
    list.setMaxFolders(5);
    list.checkDirectory(root.string());
    list.checkDirectory(root.string());
    EXPECT_EQ(scannedCharts(list, root).size(), 4u);
}

TEST_F(LibraryWalk, AFolderThatCannotBeReadIsReportedAndTheWalkGoesOn) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    write("A/a.tja", chart("A"));
    write("Locked/x.tja", chart("X"));
    write("Z/z.tja", chart("Z"));
    const std::string locked = (root / "Locked").string();
    // Mode 0 takes away the right to list the folder. It is given back at the end, because a
    // folder that cannot be listed cannot be emptied when the test folder is removed.
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);

    SongList list;
    list.checkDirectory(root.string());
    // Z is still found, so the locked folder does not end the walk.
    EXPECT_EQ(scannedCharts(list, root), (std::set<std::string>{"A/a.tja", "Z/z.tja"}));
    EXPECT_EQ(list.unreadableFolders, std::vector<std::string>{locked});

    const test::ToolRun check = test::runTaikoTool({"check", root.string()});
    const test::Json doc = test::parseJson(check.out);
    ASSERT_TRUE(doc) << check.err;
    EXPECT_EQ(checkedCharts(doc.get(), root), (std::set<std::string>{"A/a.tja", "Z/z.tja"}));
    EXPECT_EQ(text(at(at(doc.get(), "unreadableFolders"), 0)), locked);
    EXPECT_FALSE(cJSON_IsTrue(at(doc.get(), "ok")));
    // For check an unreadable folder is a failure with status 1. The scan below names the same
    // folder on the error stream but still ends with 0.
    EXPECT_EQ(check.status, 1);

    const test::ToolRun scan = test::runTaikoTool({"scan", root.string()});
    EXPECT_EQ(scan.status, 0);
    EXPECT_NE(scan.err.find(locked + ": folder cannot be read"), std::string::npos) << scan.err;
    ::chmod(locked.c_str(), 0755);
}

}  // namespace
