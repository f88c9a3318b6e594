/*
 * Checks that splitting at commas drops empty fields: leading, doubled and trailing commas leave
 * no token, while a lone space survives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/TextSplit.h"

TEST(TextSplit, SplitSkippingEmptyDropsEmptyFields) {
    struct Case {
        std::string value;
        std::vector<std::string> tokens;
    } cases[] = {
        {"255,,128", {"255", "128"}}, {",,a,,b,,", {"a", "b"}}, {"", {}}, {",", {}}, {" ", {" "}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitSkippingEmpty(c.value), c.tokens) << c.value;
}
