/*
 * Checks the Platform functions: conversion of CP932 text to UTF-8, share links, memory figures
 * and the opening of links. The bridge behind them is shared state that one test sets to null, so
 * the tests that need the desktop one install it themselves first. For links, a script named
 * xdg-open takes the place of the real program and writes down its arguments, which the test waits
 * for and compares.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/Platform.h"
#include "host/DesktopPlatform.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(Sjis2Utf8, ConvertsCp932Text) {
    host::installDesktopPlatform();
    struct Case {
        const char* name;
        std::string sjis;
        std::string utf8;
    };
    // Inputs are raw CP932 bytes and results are UTF-8. In the second row each character takes two
    // bytes, 0x93 0xFA being 日, while half-width katakana take one byte each.
    const Case cases[] = {
        {"ascii", "Taiko 123", "Taiko 123"},
        {"kanji and kana", "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x89\xcc", "日本語の歌"},
        {"half-width katakana", "\xb1\xb2\xb3", "ｱｲｳ"},
        // CP932 rather than plain Shift_JIS: NEC circled digits and the full-width tilde.
        {"NEC special", "\x87\x40\x87\x41", "①②"},
        {"wave dash", "\x81\x60", "～"},
        {"empty", "", ""},
    };
    for (const Case& test : cases) EXPECT_EQ(Platform::sjis2utf8(test.sjis), test.utf8) << test.name;
}

TEST(Sjis2Utf8, InvalidBytesBecomeReplacementCharacters) {
    host::installDesktopPlatform();
    const std::string bad = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string sjis;
        std::string utf8;
    };
    // A fault costs only the bytes that cannot be read: in "\x93 x" the space is no valid second
    // byte, so it stays after the replacement. The literal "a\xff" is split from "b" because a hex
    // escape would take in the "b" as another digit. The explicit length 5 keeps the NUL and the
    // "cd" behind it in the input.
    const Case cases[] = {
        {"cut-off lead byte at the end", "AB\x93", "AB" + bad},
        {"lead byte before a space", "\x93 x", bad + " x"},
        {"undefined single byte",
         "a\xff"
         "b",
         "a" + bad + "b"},
        {"text continues after the fault", "\xa0\x93\xfa", bad + "日"},
        {"NUL ends the text", std::string("ab\0cd", 5), "ab"},
    };
    for (const Case& test : cases) EXPECT_EQ(Platform::sjis2utf8(test.sjis), test.utf8) << test.name;

    // Long runs of garbage end and give one replacement per byte.
    std::string garbage(5000, '\x80');
    std::string out = Platform::sjis2utf8(garbage);
    // A replacement is three bytes long, so the length must be a multiple of 3 and cover at least
    // 4000 of the 5000 input bytes.
    EXPECT_EQ(out.size() % bad.size(), 0u);
    EXPECT_GE(out.size(), 3u * 4000);
}

// With no bridge, storage paths and converted text are empty and the two actions merely have to
// return. Version and package name come from build constants, so they are still there.
TEST(Platform, WithoutBridgeAnswersEmpty) {
    Platform::setBridge(nullptr);
    EXPECT_EQ(Platform::getInternalStorage(), "");
    EXPECT_EQ(Platform::getExternalStorage(), "");
    EXPECT_EQ(Platform::sjis2utf8("abc"), "");
    Platform::tweet("text");
    Platform::openMarket("market://search?q=pname:x");
    EXPECT_EQ(Platform::getVersionName(), TAIKO_VERSION);
    EXPECT_EQ(Platform::getPackageName(), TAIKO_PACKAGE_NAME);
    EXPECT_FALSE(Platform::getVersionName().empty());
}

TEST(Platform, ShareUrlEncodesTheText) {
    struct Case {
        const char* address;
        const char* text;
        const char* url;
    };
    // Only the text is encoded, byte by byte: 日 is E6 97 A5 in UTF-8 and becomes %E6%97%A5. A "%s"
    // inside the text turns into "%25s" and is not filled in again. An address without "%s" comes
    // back unchanged.
    const Case cases[] = {
        {"", "anything", ""},
        {"https://share.example/post?text=%s", "Score 100 & more/日",
         "https://share.example/post?text=Score%20100%20%26%20more%2F%E6%97%A5"},
        {"https://share.example/?t=%s&x=1", "a-b_c.d~e", "https://share.example/?t=a-b_c.d~e&x=1"},
        {"https://share.example/fixed", "ignored", "https://share.example/fixed"},
        {"https://share.example/?t=%s", "%s 100%", "https://share.example/?t=%25s%20100%25"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Platform::shareUrl(test.address, test.text), test.url) << test.address;
}

TEST(Platform, MemoryInfoFromProcMeminfo) {
    int total = 0, free = 0, inactive = 0;
    Platform::getMemoryInfo(total, free, inactive);
    ASSERT_TRUE(fs::exists("/proc/meminfo"));
    EXPECT_GT(total, 0);
    EXPECT_GE(free, 0);
    EXPECT_GE(inactive, 0);
    EXPECT_LE(free, total);
}

// Puts a recording xdg-open first on PATH, so the link's arguments can be checked.
class OpenLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = folder_.path();
        ASSERT_FALSE(dir_.empty());
        record_ = dir_ / "args";
        std::ofstream script(dir_ / "xdg-open");
        // The script writes the argument count and then each argument on its own line. It writes
        // to a ".tmp" file and renames it, so the record never appears half written.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << record_.string() << ".tmp\"\nmv \""
               << record_.string() << ".tmp\" \"" << record_.string() << "\"\n";
        // Linux refuses to run a file that is still open for writing, so the script must be closed
        // before it is used.
        script.close();
        fs::permissions(dir_ / "xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // The old PATH stays behind the new folder because the script itself needs mv.
        env_.set("PATH", dir_.string() + ":" + (path ? path : ""));
        host::installDesktopPlatform();
    }
    // Waits up to 5 s (500 times 10 ms) and gives an empty string if no record came. Removing the
    // record lets the next call wait for a new one instead of reading the old.
    std::string waitForRecord() {
        for (int i = 0; i < 500 && !fs::exists(record_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record_);
        std::stringstream text;
        text << in.rdbuf();
        fs::remove(record_);
        return text.str();
    }

    test::TempDir folder_;
    fs::path dir_;
    fs::path record_;
    test::ScopedEnvironment env_;
};

TEST_F(OpenLinkTest, LinkIsOneArgumentNeverAShellCommand) {
    // A shell would split this link at ";" and run touch, creating "pwned". Passed as one argument
    // it arrives unchanged, with a count of 1.
    const std::string link =
        "https://example.org/help?a=1;touch " + (dir_ / "pwned").string() + " $(id) `id` 'q'";
    Platform::openWebView(link, true);
    EXPECT_EQ(waitForRecord(), "1\n" + link + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));

    Platform::openMarket("market://search?q=pname:org.taikodrum.game");
    EXPECT_EQ(waitForRecord(), "1\nmarket://search?q=pname:org.taikodrum.game\n");
}

}  // namespace
