// The favourites and recently played files: saved and read back, the limit, and broken files
// moved aside.

#include <gtest/gtest.h>

#include <filesystem>

#include "chart/Tja.h"
#include "library/ChartMarks.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<ChartMarks::Entry>;

// Three lists share one file: the first writes it, the second reads and changes it, and the third
// shows that the changed list was written too. The limit is 3, so trimming starts with the fourth
// different path.
TEST(ChartMarks, SavedListsReadBackInOrder) {
    test::TempDir folder;
    // The data folder may not exist yet.
    const std::string file = folder.file("data/taiko/recent.json");
    ChartMarks recent(file, 3);
    recent.pushFront({"/c/a.tja", 3});
    // Quotes and a letter outside ASCII have to survive the escaping on the way out and the
    // parsing on the way in.
    recent.pushFront({"/c/b \"quoted\" ü.tja", 0});
    recent.pushFront({"/c/a.tja", 1});  // played again: moves to the front with its new course
    ASSERT_TRUE(recent.save());
    ChartMarks read(file, 3);
    read.load();
    EXPECT_EQ(read.entries(), (Entries{{"/c/a.tja", 1}, {"/c/b \"quoted\" ü.tja", 0}}));
    // The list read back holds a and b. Adding c makes three, the limit; adding d makes four, so b
    // at the far end drops out and d, c, a remain.
    read.pushFront({"/c/c.tja", 2});
    read.pushFront({"/c/d.tja", CourseKind::Dan});
    EXPECT_EQ(read.entries(), (Entries{{"/c/d.tja", CourseKind::Dan}, {"/c/c.tja", 2}, {"/c/a.tja", 1}}))
        << "the oldest goes";
    ASSERT_TRUE(read.save());
    ChartMarks again(file, 3);
    again.load();
    EXPECT_EQ(again.entries().front(), (ChartMarks::Entry{"/c/d.tja", CourseKind::Dan}))
        << "a dan course reads back";
    // Loading a good file must not take the path that moves a broken one aside.
    EXPECT_FALSE(fs::exists(folder.file("data/taiko/recent.json.broken")));
}

// The result of toggle tells whether the path is in the list afterwards. The steps give [a], [a,
// b], [b] and then [b, a]: a path that comes back goes to the end, not to its old place. Entries
// added this way carry course -1.
TEST(ChartMarks, ToggleAddsAtTheEndOrRemoves) {
    test::TempDir folder;
    ChartMarks favourites(folder.file("favourites.json"));
    EXPECT_TRUE(favourites.toggle("/c/a.tja"));
    EXPECT_TRUE(favourites.toggle("/c/b.tja"));
    EXPECT_FALSE(favourites.toggle("/c/a.tja"));
    EXPECT_TRUE(favourites.toggle("/c/a.tja"));
    EXPECT_EQ(favourites.entries(), (Entries{{"/c/b.tja", -1}, {"/c/a.tja", -1}}));
    EXPECT_TRUE(favourites.contains("/c/b.tja"));
    EXPECT_FALSE(favourites.contains("/c/c.tja"));
    ASSERT_TRUE(favourites.save());
    ChartMarks read(folder.file("favourites.json"));
    read.load();
    EXPECT_EQ(read.entries(), favourites.entries());
}

TEST(ChartMarks, ABrokenFileIsKeptAsideAndTheListStartsEmpty) {
    const char* const broken[] = {
        "{\"charts\":[{\"path\":\"/c/a.tja\"}",  // cut short
        "[\"/c/a.tja\"]",                        // not our shape
        "{\"charts\":[{\"path\":3}]}",
        "{\"charts\":[{\"path\":\"\"}]}",
        "\xff\xfe",
    };
    for (const char* bytes : broken) {
        SCOPED_TRACE(bytes);
        // A fresh folder for each case keeps the numbering the same: one older broken file, so the
        // next free name ends in ".broken.2".
        test::TempDir folder;
        const std::string file = folder.write("favourites.json", bytes);
        // With the plain ".broken" name taken, the load has to pick another name instead of
        // replacing this file.
        folder.write("favourites.json.broken", "an older one");
        ChartMarks favourites(file);
        favourites.load();
        EXPECT_TRUE(favourites.entries().empty());
        EXPECT_FALSE(fs::exists(file));
        ASSERT_TRUE(fs::exists(file + ".broken.2")) << "the older broken file is never replaced";
        // An equal size shows that the file was moved with its content, not cut or written anew.
        // None of the cases holds a zero byte, so the string length is the file length.
        EXPECT_EQ(fs::file_size(file + ".broken.2"), std::string(bytes).size());
    }
    // A missing file is an empty list, nothing moved.
    test::TempDir folder;
    ChartMarks none(folder.file("recent.json"));
    none.load();
    EXPECT_TRUE(none.entries().empty());
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(ChartMarks, AFileThatCannotBeWrittenLeavesTheOldOne) {
    test::TempDir folder;
    fs::create_directories(folder.file("favourites.json"));  // a folder in its place
    // A file cannot take the place of a folder, so the save fails whatever the user's rights are.
    ChartMarks favourites(folder.file("favourites.json"));
    favourites.toggle("/c/a.tja");
    EXPECT_FALSE(favourites.save());
    EXPECT_TRUE(fs::is_directory(folder.file("favourites.json")));
}

}  // namespace
