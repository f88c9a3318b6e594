/*
 * Checks the number readers and writers against tables of input and expected result. The readers
 * take the number at the start of the text, ignore what follows and give 0 when there is none. The
 * last test repeats a few cases under a locale with decimal commas, where the C library's own
 * conversions would stop at the point.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/CommaLocale.h"
#include "text/TextNumbers.h"

// A sign must touch its digits, so "- 5" gives 0. Values outside the 32-bit range stop at the
// nearer limit instead of wrapping.
TEST(TextNumbers, IntegersReadTheLeadingDigitsAndClamp) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"  -42xyz", -42},
        {"+7", 7},
        {" ", 0},
        {"abc", 0},
        {"", 0},
        {"- 5", 0},
        {"99999999999999", INT32_MAX},
        {"-99999999999999", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"12.9", 12},
        {"0x10", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
}

// "017" is octal, 1 * 8 + 7 = 15, while "08" stops before the 8, which is no octal digit, and
// leaves 0.
TEST(TextNumbers, AutoBaseIntegersFollowThePrefix) {
    struct Case {
        const char* text;
        int64_t value;
    } cases[] = {
        {"0x1F", 31}, {"0X1f", 31},   {"017", 15},
        {"08", 0},    {"-0x10", -16}, {"42", 42},
        {"0", 0},     {"0x", 0},      {"0xFFFFFFFFFF", INT32_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(parseAutoBaseInteger(c.text), c.value) << c.text;
}

// "1e39" is beyond the largest float, about 3.4e38, so it counts as non-finite and gives 0 like
// "inf".
TEST(TextNumbers, DecimalsReadTheLeadingNumberAndRefuseNonFinite) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {" 12.5px", 12.5f}, {"-0.25", -0.25f}, {"+1.5e2", 150.f}, {".5", 0.5f}, {"1,5", 1.f},
        {" ", 0.f},         {"+-3", 0.f},      {"inf", 0.f},      {"nan", 0.f}, {"1e39", 0.f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(parseDecimal(c.text), c.value) << c.text;
}

// Theme and settings files always write "." however the desktop writes decimals.
TEST(TextNumbers, TrimmedDecimalsKeepOneDigitAfterThePoint) {
    // Five decimals at most by default: 0.123456 rounds to 0.12346, and 0.000004 rounds away to
    // "0.0".
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.0"},   {2.0, "2.0"},      {-0.025, "-0.025"},   {0.123456, "0.12346"}, {-1.5, "-1.5"},
        {10.0, "10.0"}, {0.000004, "0.0"}, {0.10001, "0.10001"}, {1234.5, "1234.5"},    {1e-6, "0.0"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(formatTrimmedDecimal(value), text) << value;
    EXPECT_EQ(formatTrimmedDecimal(3.0, 0), "3.0") << "no decimals still shows one";
}

// The sign follows the rounded value: -0.04 becomes 0.0 at one decimal and shows none.
TEST(TextNumbers, SignedDecimalsShowTheirSignExceptForZero) {
    const std::pair<double, const char*> cases[] = {
        {12.34, "+12.3"}, {-4.0, "-4.0"}, {0.0, "0.0"}, {-0.04, "0.0"}, {0.05, "+0.1"}, {-250.0, "-250.0"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(formatSignedDecimal(value, 1), text) << value;
    EXPECT_EQ(formatSignedDecimal(0.0125, 3), "+0.013");
}

TEST(TextNumbers, DecimalsIgnoreTheLocale) {
    test::CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be had";
    EXPECT_FLOAT_EQ(parseDecimal("12.5"), 12.5f);
    EXPECT_FLOAT_EQ(parseDecimal("12,5"), 12.f);
    EXPECT_EQ(formatTrimmedDecimal(12.5), "12.5");
    EXPECT_EQ(formatSignedDecimal(-12.5, 2), "-12.50");
}
