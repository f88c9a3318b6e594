#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The library reads each file by name in its open folder into one buffer: a shorter file after a
// longer one leaves nothing of the longer one behind, and each failure says why. A file the
// listing called regular is sized by a seek: a FIFO or device found in its place is still refused
// unread.
TEST(ReadFile, ByNameInAnOpenFolderIntoOneBuffer) {
    test::TempDir dir;
    dir.write("long.tja", std::string(5000, 'x'));
    dir.write("short.tja", "ab");
    dir.write("sub/inner.tja", "");
    ASSERT_EQ(::mkfifo(dir.file("pipe.tja").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.file("zero.tja").c_str()), 0);
    const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    struct Case {
        const char* name;
        size_t maxBytes;
        bool read;
        std::string bytes;
        engine::ReadFailure failure;
    } cases[] = {
        {"long.tja", SIZE_MAX, true, std::string(5000, 'x'), engine::ReadFailure::None},
        {"short.tja", SIZE_MAX, true, "ab", engine::ReadFailure::None},
        {"long.tja", 4999, false, "", engine::ReadFailure::TooLarge},
        {"missing.tja", SIZE_MAX, false, "", engine::ReadFailure::Missing},
        {"sub", SIZE_MAX, false, "", engine::ReadFailure::Folder},
        {"pipe.tja", SIZE_MAX, false, "", engine::ReadFailure::NotRegular},
        {"zero.tja", SIZE_MAX, false, "", engine::ReadFailure::NotRegular},
        {"sub/inner.tja", SIZE_MAX, true, "", engine::ReadFailure::None},
        {"short.tja", 2, true, "ab", engine::ReadFailure::None},
    };
    using Read = bool (*)(int, const std::string&, std::string&, size_t, engine::ReadFailure*);
    for (const Read read : {Read(engine::readFileInto), Read(engine::readListedFileInto)}) {
        std::string bytes = "stale";
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            engine::ReadFailure failure = engine::ReadFailure::None;
            EXPECT_EQ(read(folder, c.name, bytes, c.maxBytes, &failure), c.read);
            EXPECT_EQ(bytes, c.bytes);
            EXPECT_EQ(failure, c.failure);
        }
    }
    ::close(folder);
    // A negative folder takes the name as a path.
    std::string bytes;
    EXPECT_TRUE(engine::readFileInto(-1, dir.file("short.tja"), bytes));
    EXPECT_EQ(bytes, "ab");
}
