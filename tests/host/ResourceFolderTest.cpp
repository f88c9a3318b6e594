// Where the programs find the game's own files: beside an installed program first, then at the
// configured folder, and a moved installation still finds its own.

#include "host/ResourceFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ScopedEnvironment.h"
#include "support/TaikoTool.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(ResourceFolder, BesideTheProgramComesFirstThenTheConfiguredFolder) {
    test::TempDir dir;
    fs::create_directories(dir.file("prefix/bin"));
    fs::create_directories(dir.file("prefix/share/taiko"));
    fs::create_directories(dir.file("lonely/bin"));
    fs::create_directories(dir.file("configured"));
    test::writeFile(dir.file("flat/share/taiko"), "a file, not a folder");
    const struct {
        const char* program;
        const char* configured;
        std::string found;
    } cases[] = {
        {"prefix/bin/taiko", "configured", dir.file("prefix/share/taiko")},
        {"lonely/bin/taiko", "configured", dir.file("configured")},
        {"flat/bin/taiko", "configured", dir.file("configured")},
        {"lonely/bin/taiko", "missing", ""},
        {"", "configured", dir.file("configured")},
        {"prefix/bin/taiko", "", dir.file("prefix/share/taiko")},
    };
    for (const auto& c : cases) {
        const fs::path program = *c.program ? fs::path(dir.file(c.program)) : fs::path();
        const fs::path configured = *c.configured ? fs::path(dir.file(c.configured)) : fs::path();
        EXPECT_EQ(host::findResourceFolder(program, "../share/taiko", configured), c.found)
            << c.program << " with " << c.configured;
    }
}

// The build tree's program copied into a folder of its own, with the committed files where an
// installation puts them: it runs from there and copies the demo songs from there.
TEST(ResourceFolder, AMovedInstallationFindsItsOwnFiles) {
    test::TempDir dir;
    fs::create_directories(dir.file("prefix/bin"));
    fs::create_directories(dir.file("prefix/share"));
    fs::create_directory_symlink(TAIKO_RESOURCE_DIR, dir.file("prefix/share/taiko"));
    const std::string program = dir.file("prefix/bin/taiko");
    std::error_code linked;
    fs::create_hard_link(test::taikoPath(), program, linked);
    if (linked) fs::copy_file(test::taikoPath(), program);
    test::ScopedEnvironment env;
    env.set("HOME", dir.file("home"));
    env.set("XDG_DATA_HOME", dir.file("data"));
    env.set("XDG_CONFIG_HOME", dir.file("config"));

    // The start screen copies the demo songs after its first second.
    const test::ToolRun run = test::runProgram(program, {"--headless", "--frames", "90"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(dir.file("data/taiko/TJA/seven-steps/seven-steps.tja"))) << run.err;

    fs::remove(dir.file("prefix/share/taiko"));
    const test::ToolRun lost = test::runProgram(program, {"--headless", "--frames", "1"});
    if (fs::is_directory(host::configuredResourceFolder())) GTEST_SKIP() << "an installed copy is there too";
    EXPECT_EQ(lost.status, 1);
    EXPECT_NE(lost.err.find("taiko: cannot find the game's files in " + dir.file("prefix/share/taiko") +
                            " or " + host::configuredResourceFolder()),
              std::string::npos)
        << lost.err;
}

}  // namespace
