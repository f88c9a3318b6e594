/*
 * Checks how the process-wide FileUtils finds, lists and reads files, and how it turns XML and
 * binary property lists into flat string maps. The fixture writes a small tree with two search
 * folders, points the shared instance at them and puts the old search paths back afterwards, since
 * that state outlives a test. The tests then ask by relative or absolute name and compare the
 * result with the tree. binaryPlist supplies the bytes for the binary list tests.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace {

using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old paths must be read before setSearchPaths below replaces them, or TearDown would
        // restore the test's own folders.
        saved_ = files().getSearchPaths();
        test::writeFile(dir_.file("first/shared.txt"), "from first");
        test::writeFile(dir_.file("second/shared.txt"), "from second");
        // The explicit length keeps all three bytes; built from the literal alone, the string
        // would stop at the NUL and hold just "a".
        test::writeFile(dir_.file("second/only.txt"), std::string("a\0b", 3));
        test::writeFile(dir_.file("second/sub/deep.txt"), "deep");
        files().setSearchPaths({dir_.file("first"), dir_.file("second")});
    }
    // gtest runs this after a failed assertion too, so the empty list that FileUtilsDefaults
    // expects does not depend on the order of the tests.
    void TearDown() override { files().setSearchPaths(saved_); }
    static FileUtils& files() { return FileUtils::getInstance(); }

    test::TempDir dir_;
    std::vector<std::string> saved_;
};

// No folder of the build machine is built in: each program says where its files are.
TEST(FileUtilsDefaults, StartsWithNoSearchPath) {
    EXPECT_TRUE(FileUtils::getInstance().getSearchPaths().empty());
    EXPECT_EQ(FileUtils::getInstance().fullPathForFilename("String/string_en.plist"), "");
}

// shared.txt lies in both folders and the first one wins; only.txt falls through to the second. A
// name with a folder in it is looked up below the search paths in the same way, and a name found
// nowhere gives an empty string.
TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    EXPECT_EQ(files().fullPathForFilename("shared.txt"), dir_.file("first/shared.txt"));
    EXPECT_EQ(files().fullPathForFilename("only.txt"), dir_.file("second/only.txt"));
    EXPECT_EQ(files().fullPathForFilename("sub/deep.txt"), dir_.file("second/sub/deep.txt"));
    EXPECT_EQ(files().fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files().fullPathForFilename(""), "");

    // With true the folder goes to the front, so second now beats first although it was already on
    // the list behind it.
    files().addSearchPath(dir_.file("second"), true);
    EXPECT_EQ(files().fullPathForFilename("shared.txt"), dir_.file("second/shared.txt"));
}

TEST_F(FileUtilsTest, AbsolutePathsBypassTheSearchPaths) {
    // With no search paths left, a hit on the absolute name can come only from the name itself,
    // and the bare shared.txt below finds nothing.
    files().setSearchPaths({});
    EXPECT_EQ(files().fullPathForFilename(dir_.file("first/shared.txt")), dir_.file("first/shared.txt"));
    EXPECT_EQ(files().fullPathForFilename(dir_.file("first/none.txt")), "");
    EXPECT_EQ(files().fullPathForFilename("shared.txt"), "");
}

TEST_F(FileUtilsTest, ExistenceTellsFilesFromDirectories) {
    struct Case {
        std::string path;
        bool file;
        bool directory;
    };
    const std::vector<Case> cases = {
        {"shared.txt", true, false},
        {"sub", false, true},
        {dir_.file("second/sub"), false, true},
        {dir_.file("second/only.txt"), true, false},
        {"nothing", false, false},
        {dir_.file("nothing"), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files().isFileExist(c.path), c.file) << c.path;
        EXPECT_EQ(files().isDirectoryExist(c.path), c.directory) << c.path;
    }
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsBytes) {
    EXPECT_EQ(files().getDataFromFile("only.txt"), std::string("a\0b", 3));
    EXPECT_EQ(files().getDataFromFile("shared.txt"), "from first");
    // A missing file and a folder give no value, while the empty file below gives a value of zero
    // bytes, so a caller can tell the two apart.
    EXPECT_FALSE(files().getDataFromFile("missing.txt").has_value());
    EXPECT_FALSE(files().getDataFromFile("sub").has_value());
    test::writeFile(dir_.file("first/empty.txt"), "");
    EXPECT_EQ(files().getDataFromFile("empty.txt"), "");
}

TEST_F(FileUtilsTest, ListsDirectoriesSorted) {
    EXPECT_EQ(files().listDirectory("sub"), std::vector<std::string>{"deep.txt"});
    // Files and folders share one order: shared.txt comes before sub because h sorts before u. The
    // extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(files().listDirectory(dir_.file("second")),
              (std::vector<std::string>{"only.txt", "shared.txt", "sub"}));
    EXPECT_TRUE(files().listDirectory("missing").empty());
}

// A binary property list of one dictionary of ASCII strings, built byte by byte so that the test
// does not trust the library's own writer.
std::string binaryPlist(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Layout for {a:x, bb:yz}: eight header bytes, the dictionary marker at 8, four references at
    // 9 to 12, the strings at 13, 15, 18 and 20, the offset table at 23 and a 32-byte trailer from
    // 28. One-byte offsets reach 255, and the low half of a marker holds a count or length up to
    // 14, since 15 announces a separate length.
    std::string out = "bplist00";
    // Object number i starts at offsets[i]. The order of the pushes fixes the numbers: the
    // dictionary is 0, then come the keys, then the values.
    std::vector<size_t> offsets;
    const size_t count = entries.size();
    offsets.push_back(out.size());
    out.push_back(static_cast<char>(0xD0 | count));
    // Key references come before value references. For two entries they are 1, 2 and 3, 4, which
    // must match the order of the addString loops below.
    for (size_t i = 0; i < count; ++i) out.push_back(static_cast<char>(1 + i));
    for (size_t i = 0; i < count; ++i) out.push_back(static_cast<char>(1 + count + i));
    auto addString = [&](const std::string& s) {
        offsets.push_back(out.size());
        out.push_back(static_cast<char>(0x50 | s.size()));
        out += s;
    };
    for (const auto& e : entries) addString(e.first);
    for (const auto& e : entries) addString(e.second);
    const size_t tableOffset = out.size();
    for (size_t offset : offsets) out.push_back(static_cast<char>(offset));
    auto be64 = [&](uint64_t value) {
        for (int shift = 56; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>((value >> shift) & 0xFF));
    };
    out.append(6, '\0');
    out.push_back(1);  // offset size
    out.push_back(1);  // object reference size
    // Object count, number of the top object (the dictionary, 0) and start of the offset table, in
    // the order the format fixes.
    be64(offsets.size());
    be64(0);
    be64(tableOffset);
    return out;
}

TEST_F(FileUtilsTest, ReadsXmlAndBinaryPropertyLists) {
    test::writeFile(dir_.file("first/String/strings.plist"),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                    "<plist version=\"1.0\"><dict>\n"
                    "<key>title</key><string>太鼓 &amp; ドン</string>\n"
                    "<key>format</key><string>%d曲\\n%s</string>\n"
                    "<key>count</key><integer>12</integer>\n"
                    "<key>on</key><true/>\n"
                    "<key>nested</key><dict><key>x</key><string>y</string></dict>\n"
                    "<key>empty</key><string></string>\n"
                    "</dict></plist>\n");
    // Scalars become text (12, true), &amp; is decoded, and the backslash and n of the format
    // string stay two characters. The nested dictionary is left out, while the empty string keeps
    // its key.
    const std::map<std::string, std::string> xml = {
        {"title", "太鼓 & ドン"}, {"format", "%d曲\\n%s"}, {"count", "12"}, {"on", "true"}, {"empty", ""}};
    EXPECT_EQ(files().getValueMapFromFile("String/strings.plist"), xml);

    test::writeFile(dir_.file("first/binary.plist"), binaryPlist({{"a", "x"}, {"bb", "yz"}}));
    const std::map<std::string, std::string> binary = {{"a", "x"}, {"bb", "yz"}};
    EXPECT_EQ(files().getValueMapFromFile("binary.plist"), binary);
}

TEST_F(FileUtilsTest, UnreadablePropertyListsGiveEmptyMaps) {
    // The array is well formed but has no dictionary at its top. The cut binary list is 50 bytes
    // when whole; its first 20 hold the objects, the offset table and just 2 of the 32 trailer
    // bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"garbage.plist", "not a property list at all"},
        {"array.plist", "<plist version=\"1.0\"><array><string>a</string></array></plist>"},
        {"cut.plist", "<plist version=\"1.0\"><dict><key>a</key><string>b"},
        {"cutbinary.plist", binaryPlist({{"a", "x"}}).substr(0, 20)},
        {"empty.plist", ""},
    };
    for (const auto& [name, bytes] : cases) {
        test::writeFile(dir_.file("first/" + name), bytes);
        EXPECT_TRUE(files().getValueMapFromFile(name).empty()) << name;
    }
    EXPECT_TRUE(files().getValueMapFromFile("missing.plist").empty());
}

}  // namespace
