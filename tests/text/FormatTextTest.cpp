/*
 * Checks that formatText fills %s and %d alike from a list of strings, turns %% into one percent
 * sign and leaves other percent sequences alone.
 */
#include <gtest/gtest.h>

#include "text/FormatText.h"

namespace {

TEST(FormatText, FillsPlaceholdersInOrderAndCopiesTheRest) {
    struct Case {
        const char* format;
        std::initializer_list<std::string_view> values;
        const char* expected;
    };
    const Case cases[] = {
        {"%s/%s: %d %d%% %d", {"a", "b", "1", "2", "3"}, "a/b: 1 2% 3"},
        {"%s and %s", {"only"}, "only and "},
        {"no placeholders", {"x"}, "no placeholders"},
        {"%n%x%08d %", {"v"}, "%n%x%08d %"},
        {"%s", {"%d%s"}, "%d%s"},
        {"", {}, ""},
    };
    // A missing value gives empty text, and inserted text is not scanned again.
    for (const Case& c : cases) EXPECT_EQ(formatText(c.format, c.values), c.expected) << c.format;
}

}  // namespace
