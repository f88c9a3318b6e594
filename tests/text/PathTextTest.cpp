/*
 * Checks that directoryOf returns the path up to and including its last slash, or an empty string
 * when there is none.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/PathText.h"

TEST(PathText, DirectoryKeepsTheLastSlash) {
    struct Case {
        const char* path;
        const char* directory;
    } cases[] = {
        {"/a/b/c.csv", "/a/b/"},
        {"theme/default/default.csv", "theme/default/"},
        {"c.csv", ""},
        {"/a/", "/a/"},
        {"", ""},
        {"/c.csv", "/"},
    };
    for (const auto& c : cases) EXPECT_EQ(directoryOf(c.path), c.directory) << c.path;
}
