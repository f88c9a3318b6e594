/*
 * Checks the two helpers that take a theme line apart: commandValue, which strips a keyword at the
 * line's start, and splitKeepingFields, which cuts a value at commas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "theme/ThemeLine.h"

using namespace themeline;
using Tokens = std::vector<std::string>;

TEST(ThemeLine, CommandValueSkipsOneSeparatorOfAnyKind) {
    struct Case {
        std::string line, keyword;
        bool matches;
        std::string value;
    } cases[] = {
        {"#PARTS,NOTE,a.png", "#PARTS", true, "NOTE,a.png"},
        {"#PARTS NOTE", "#PARTS", true, "NOTE"},
        {"#PARTSXNOTE", "#PARTS", true, "NOTE"},
        {"#PARTS", "#PARTS", true, ""},
        {"#PARTS,", "#PARTS", true, ""},
        {"#PARTS,,x", "#PARTS", true, ",x"},
        {"#parts,NOTE", "#PARTS", false, ""},
        {" #PARTS,NOTE", "#PARTS", false, ""},
        {"#PART", "#PARTS", false, ""},
    };
    // The character after the keyword is eaten as the separator, even the X in #PARTSXNOTE. Only
    // one is, so a second comma stays in the value.
    for (const auto& c : cases) {
        auto value = commandValue(c.line, c.keyword);
        // A bare keyword matches with an empty value, which differs from no match at all.
        ASSERT_EQ(value.has_value(), c.matches) << c.line;
        if (value) {
            EXPECT_EQ(std::string(*value), c.value) << c.line;
        }
    }
}

TEST(ThemeLine, SplitKeepingFieldsTurnsEmptyFieldsIntoSpaces) {
    struct Case {
        std::string value;
        Tokens tokens;
    } cases[] = {
        {"NOTE,a.png,,,64,64,12,1", {"NOTE", "a.png", " ", " ", "64", "64", "12", "1"}},
        {",a", {" ", "a"}},
        {",,,", {" ", " ", " "}},
        {"a,", {"a"}},
        {"a,,", {"a", " "}},
        {"", {}},
        {" a , b", {" a ", " b"}},
    };
    // Each comma ends a field, and the end of the text adds none when nothing follows it: "a,"
    // gives one field, "a,," two.
    for (const auto& c : cases) EXPECT_EQ(splitKeepingFields(c.value), c.tokens) << c.value;
}
