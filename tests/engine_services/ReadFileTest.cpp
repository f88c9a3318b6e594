#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/FileUtils.h"
#include "support/TempDir.h"

TEST(ReadFile, ReadsEveryByteOrNothing) {
    test::TempDir dir;
    const std::string bytes("a\r\n\0b\xFF\xEF\xBB\xBF", 9);
    struct Case {
        std::string path;
        std::optional<std::string> read;
    } cases[] = {
        {dir.write("bytes.bin", bytes), bytes},
        {dir.write("empty.tja", ""), std::string()},
        {dir.write("big.tja", std::string(1 << 20, '1')), std::string(1 << 20, '1')},
        {dir.file("missing.tja"), std::nullopt},
        {dir.path(), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::readFile(c.path), c.read) << c.path;
}

// Charts and hi-score files are named by plain paths: a relative one is taken from the current folder.
TEST(ReadFile, RelativePathsStartAtTheCurrentFolder) {
    test::TempDir dir;
    dir.write("song.tja", "TITLE:x\n");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::optional<std::string> read = engine::readFile("song.tja");
    std::filesystem::current_path(before);
    EXPECT_EQ(read, std::optional<std::string>("TITLE:x\n"));
}
