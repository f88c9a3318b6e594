/*
 * Checks that the settings store keeps typed values through a save to a JSON file and a fresh
 * read, and that it does not write over a file it could not read. The store is a singleton, so the
 * fixture points it at a new temporary path; setFilePath drops the values in memory and reads the
 * named file. The usual path is set, flush, reload, then get with a default unlike the stored
 * value, so that a lost key shows. Other tests first put damaged, linked or unreadable files in
 * place, or stop a save before its rename.
 */
#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/AtomicFile.h"
#include "support/CommaLocale.h"
#include "support/ScopedEnvironment.h"

namespace {

using engine::KeyValueStore;

class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { store().setFilePath(path_); }
    static KeyValueStore& store() { return KeyValueStore::getInstance(); }
    // A fresh read of the file, as the next start of the game would do.
    static void reload() { store().setFilePath(store().getFilePath()); }

    // Must stay above path_, whose initializer calls it: members are built in the order of their
    // declaration.
    test::TempDir dir_;
    // Neither config nor taiko exists at first, so a first flush has to make both folders.
    std::string path_ = dir_.file("config/taiko/settings.json");
};

TEST_F(KeyValueStoreTest, EveryKindSurvivesASaveAndReload) {
    const std::vector<int> ints = {0, 1, -1, 7, INT_MAX, INT_MIN};
    // The comparison after the reload is exact, so the file must carry enough digits: 1/3 needs
    // nine to come back as the same float. 16777217 is one past 2^24 and is already rounded to
    // 16777216 here. The last two entries are the ends of the positive range.
    const std::vector<float> floats = {0.f,
                                       0.1f,
                                       -2.5f,
                                       1.0f / 3.0f,
                                       1e-7f,
                                       16777217.f,
                                       3.0f,
                                       123456.7f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min()};
    const std::vector<std::string> strings = {
        "", "/home/user/TJA", "quote \" and \\ backslash", "line\nbreak\ttab", "太鼓の達人 ドン", "@init@"};
    for (size_t i = 0; i < ints.size(); ++i) store().setIntegerForKey("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) store().setFloatForKey("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i)
        store().setStringForKey("str" + std::to_string(i), strings[i]);
    store().setBoolForKey("yes", true);
    store().setBoolForKey("no", false);
    ASSERT_TRUE(store().flush());
    reload();

    // 42 is not among the stored numbers, so a key that was lost cannot pass as one that was kept.
    // The flags below use the opposite value as default for the same reason.
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store().getIntegerForKey("int" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(store().getFloatForKey("float" + std::to_string(i), 42.f), floats[i]) << floats[i];
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(store().getStringForKey("str" + std::to_string(i), "x"), strings[i]);
    EXPECT_TRUE(store().getBoolForKey("yes", false));
    EXPECT_FALSE(store().getBoolForKey("no", true));
}

// The reader takes files up to 1 MiB; the writer never makes a bigger one, so a long text never
// costs the player every other setting at the next start.
TEST_F(KeyValueStoreTest, ATextThatWouldTakeTheFilePastWhatTheReaderTakesIsNotSaved) {
    const size_t limit = 1 << 20;
    struct Case {
        const char* name;
        std::string text;
        bool taken;
    };
    const Case cases[] = {
        {"well below", std::string(limit / 2, 'a'), true},
        {"just below with the rest of the file", std::string(limit - 200, 'a'), true},
        {"the limit itself", std::string(limit, 'a'), false},
        {"short, but escaped six times as long", std::string(limit / 5, '\x01'), false},
    };
    for (const Case& test : cases) {
        store().setFilePath(path_);
        store().setIntegerForKey("tk_taikosize", 3);
        store().setStringForKey("tk_searchpath", "/before");
        // Puts "/before" on disk first, so that a refused text has an earlier value to fall back
        // to.
        ASSERT_TRUE(store().flush());
        testing::internal::CaptureStderr();
        // The refusal comes from the setter, not from flush: it returns false, names the key on
        // stderr and leaves the earlier value in place. The flush below therefore succeeds in the
        // refused cases too.
        EXPECT_EQ(store().setStringForKey("tk_searchpath", test.text), test.taken) << test.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("tk_searchpath is not saved") != std::string::npos, !test.taken) << test.name;
        ASSERT_TRUE(store().flush()) << test.name;
        EXPECT_LE(std::filesystem::file_size(path_), limit) << test.name;
        reload();
        // This small setting shares the file with the long text, so it would be lost along with it
        // if the reader turned the file away.
        EXPECT_EQ(store().getIntegerForKey("tk_taikosize"), 3) << test.name << ": the file was set aside";
        EXPECT_EQ(store().getStringForKey("tk_searchpath"), test.taken ? test.text : "/before") << test.name;
    }
}

TEST_F(KeyValueStoreTest, MissingOrMismatchedKeysGiveTheDefault) {
    store().setStringForKey("text", "12");
    store().setBoolForKey("flag", true);
    store().setIntegerForKey("whole", 5);
    store().setFloatForKey("half", 2.5f);
    ASSERT_TRUE(store().flush());
    reload();
    EXPECT_EQ(store().getIntegerForKey("absent", -3), -3);
    EXPECT_EQ(store().getStringForKey("absent", "dflt"), "dflt");
    // The text "12" is not parsed as a number, and the number 5 below does not count as true: a
    // value of another kind gives the default.
    EXPECT_EQ(store().getIntegerForKey("text", 9), 9);
    EXPECT_EQ(store().getBoolForKey("whole", false), false);
    EXPECT_EQ(store().getStringForKey("flag", "dflt"), "dflt");
    // Numbers convert between integer and float.
    EXPECT_EQ(store().getFloatForKey("whole", 0.f), 5.f);
    // 2.5 loses its fraction and comes back as 2.
    EXPECT_EQ(store().getIntegerForKey("half", 0), 2);
    store().deleteValueForKey("whole");
    EXPECT_EQ(store().getIntegerForKey("whole", -1), -1);
}

TEST_F(KeyValueStoreTest, DamagedFilesAreMovedAsideAndDefaultsUsed) {
    // The array and the plain string are valid JSON but not an object, which is what the file must
    // hold. The fourth-last kind of damage, raw bytes, needs its explicit length because it starts
    // with a NUL. The two bracket runs nest 5000 and 3000 levels deep, which the reader must
    // refuse without failing itself.
    const std::vector<std::string> damaged = {
        "{",
        "{\"tk_turn\": 1,}",
        "garbage that is not JSON",
        "[1, 2, 3]",
        "\"just a string\"",
        std::string("\0\xff\xfe{", 4),
        std::string(5000, '[') + std::string(5000, ']'),
        "{\"a\":" + std::string(3000, '{') + std::string(3000, '}') + "}",
    };
    for (const auto& bytes : damaged) {
        const std::string shown = bytes.substr(0, 20);
        // Without this the copy from the previous round would still hold the name, and the next
        // one would go to .broken.2.
        std::filesystem::remove(path_ + ".broken");
        test::writeFile(path_, bytes);
        testing::internal::CaptureStderr();
        reload();
        const std::string said = testing::internal::GetCapturedStderr();
        // 77 shows two things: the 2 saved in the previous round is gone from memory, and nothing
        // is taken from a file that is damaged further on, such as the 1 in the trailing-comma
        // case.
        EXPECT_EQ(store().getIntegerForKey("tk_turn", 77), 77) << shown;
        // Kept byte for byte beside, and said so; the next save writes a clean file.
        EXPECT_EQ(test::readFile(path_ + ".broken"), bytes) << shown;
        EXPECT_NE(said.find("settings.json.broken"), std::string::npos) << said;
        // The file was moved, not copied, so the path is free for the next save.
        EXPECT_FALSE(std::filesystem::exists(path_)) << shown;
        store().setIntegerForKey("tk_turn", 2);
        ASSERT_TRUE(store().flush());
        reload();
        EXPECT_EQ(store().getIntegerForKey("tk_turn", 77), 2);
    }
    // An empty file holds nothing to keep.
    std::filesystem::remove(path_ + ".broken");
    test::writeFile(path_, "");
    reload();
    EXPECT_FALSE(std::filesystem::exists(path_ + ".broken"));
}

TEST_F(KeyValueStoreTest, AnEarlierBrokenFileIsNeverReplaced) {
    test::writeFile(path_, "first,");
    reload();
    test::writeFile(path_, "second,");
    // The name .broken is taken by now, so the second file gets a number.
    reload();
    EXPECT_EQ(test::readFile(path_ + ".broken"), "first,");
    EXPECT_EQ(test::readFile(path_ + ".broken.2"), "second,");
}

TEST_F(KeyValueStoreTest, AFolderInTheFilesPlaceIsLeftAlone) {
    std::filesystem::create_directories(path_);
    testing::internal::CaptureStderr();
    reload();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read"), std::string::npos);
    // The store still accepts values when its file cannot be read; it is flush that reports the
    // failure.
    store().setIntegerForKey("tk_turn", 2);
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(std::filesystem::is_directory(path_));
}

TEST_F(KeyValueStoreTest, AFileWithoutReadPermissionIsNeverWrittenOver) {
    // Permission bits do not stop root from reading, so the case cannot be set up there.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    test::writeFile(path_, "{\"tk_turn\": 1}");
    // Only the file is closed; its folder stays writable. A rename over the file would succeed, so
    // the store itself has to hold back the save, or settings it could not read would be lost.
    std::filesystem::permissions(path_, std::filesystem::perms::none);
    testing::internal::CaptureStderr();
    reload();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store().getIntegerForKey("tk_turn", 77), 77);
    store().setIntegerForKey("tk_turn", 2);
    EXPECT_FALSE(store().flush());
    // The test needs read permission again to compare the contents.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    EXPECT_EQ(test::readFile(path_), "{\"tk_turn\": 1}");
    EXPECT_FALSE(std::filesystem::exists(path_ + ".broken"));
}

// Renaming a temporary file onto path_ would replace the link with a plain file and leave the
// target stale, so the save has to find the target first.
TEST_F(KeyValueStoreTest, ASaveThroughALinkReplacesItsTarget) {
    const std::string target = dir_.file("dotfiles/taiko.json");
    test::writeFile(target, "{\"tk_turn\": 1}");
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
    // A relative link is resolved from its own folder: two levels up from config/taiko is the
    // temporary folder, which holds dotfiles.
    std::filesystem::create_symlink("../../dotfiles/taiko.json", path_);
    reload();
    EXPECT_EQ(store().getIntegerForKey("tk_turn", 77), 1);
    store().setIntegerForKey("tk_turn", 2);
    ASSERT_TRUE(store().flush());
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    reload();
    EXPECT_EQ(store().getIntegerForKey("tk_turn", 77), 2);
    // Reads the target directly, since a reload through path_ would also pass if the link had been
    // replaced.
    EXPECT_NE(test::readFile(target).find("\"tk_turn\":\t2"), std::string::npos) << test::readFile(target);
}

TEST_F(KeyValueStoreTest, FlushCreatesTheFolderAndLeavesNoTemporaryFile) {
    store().setIntegerForKey("a", 1);
    ASSERT_TRUE(store().flush());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.file("config/taiko")))
        names.push_back(entry.path().filename().string());
    // Exactly one name may remain, so the temporary file used for the save must be gone after the
    // rename.
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

TEST_F(KeyValueStoreTest, FlushFailsWhenTheFolderCannotBeMade) {
    // A plain file stands where a folder is needed, so no folder can be made below it, whatever
    // the user's rights.
    test::writeFile(dir_.file("blocker"), "a file where the folder should be");
    store().setFilePath(dir_.file("blocker/settings.json"));
    store().setIntegerForKey("a", 1);
    EXPECT_FALSE(store().flush());
}

// Two real saves supply the old and the new file text. The old text is then put back and the new
// one written only as far as the temporary file, which is the state an interruption before the
// rename would leave.
TEST_F(KeyValueStoreTest, InterruptedSaveKeepsTheOldFile) {
    store().setIntegerForKey("tk_turn", 1);
    store().setStringForKey("tk_searchpath", "/old");
    ASSERT_TRUE(store().flush());
    const std::string before = test::readFile(path_);

    store().setIntegerForKey("tk_turn", 2);
    store().setStringForKey("tk_searchpath", "/new");
    ASSERT_TRUE(store().flush());
    const std::string after = test::readFile(path_);
    // A save of the new values cut short before the rename leaves the old file and the
    // temporary one beside it.
    ASSERT_TRUE(engine::writeFileAtomically(path_, before));
    ASSERT_TRUE(engine::writeTemporaryFile(path_, after));
    const std::string temp = engine::temporaryPathFor(path_);
    // Both lie in one folder and so on one file system, where a rename replaces the old file in a
    // single step.
    EXPECT_EQ(std::filesystem::path(temp).parent_path(), std::filesystem::path(path_).parent_path());
    EXPECT_EQ(test::readFile(path_), before);

    reload();
    EXPECT_EQ(store().getIntegerForKey("tk_turn", 0), 1);
    EXPECT_EQ(store().getStringForKey("tk_searchpath"), "/old");

    // The temporary file itself is a complete save of the new values.
    store().setFilePath(temp);
    // Complete contents here mean that the rename can only ever put a whole file in place.
    EXPECT_EQ(store().getIntegerForKey("tk_turn", 0), 2);
    EXPECT_EQ(store().getStringForKey("tk_searchpath"), "/new");
}

TEST(KeyValueStorePath, FollowsXdgConfigHome) {
    test::ScopedEnvironment env;
    env.set("XDG_CONFIG_HOME", "/xdg/conf");
    EXPECT_EQ(KeyValueStore::defaultFilePath(), "/xdg/conf/taiko/settings.json");
    // No value removes the variable, and the path then comes from HOME with .config added.
    env.set("XDG_CONFIG_HOME", std::nullopt);
    env.set("HOME", "/home/player");
    EXPECT_EQ(KeyValueStore::defaultFilePath(), "/home/player/.config/taiko/settings.json");
    // A relative XDG value is invalid and ignored.
    env.set("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(KeyValueStore::defaultFilePath(), "/home/player/.config/taiko/settings.json");
}

TEST_F(KeyValueStoreTest, NumbersIgnoreTheLocale) {
    bool flushed = false;
    float offset = 0.f, speed = 0.f;
    {
        // Saving and reading both happen while this locale is active. A number written as 1,5
        // would break the JSON, and a reader that follows the locale would stop at the point in
        // 1.5 and give 1.
        const test::CommaLocale comma;
        if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma";
        store().setFloatForKey("tk_scoreoffset", -0.25f);
        store().setFloatForKey("tk_speed_value", 1.5f);
        flushed = store().flush();
        reload();
        // The results are kept in variables and checked after the block, once the locale object is
        // gone. The default 9 differs from both values.
        offset = store().getFloatForKey("tk_scoreoffset", 9.f);
        speed = store().getFloatForKey("tk_speed_value", 9.f);
    }
    const std::string text = test::readFile(path_);
    ASSERT_TRUE(flushed);
    EXPECT_EQ(offset, -0.25f);
    EXPECT_EQ(speed, 1.5f);
    // Looks at the text itself, because matching values alone would not show how the number was
    // written.
    EXPECT_NE(text.find("1.5"), std::string::npos) << text;
}

}  // namespace
