/*
 * Checks text lookup by key against small language files written for each test: escapes turned
 * into line feeds, missing keys or files, and the choice of language from the locale variables or
 * from Config. The fixture points the shared FileUtils at a temporary folder and drops the
 * LocalizedString and Config singletons, so getInstance() in a test starts afresh with
 * LANG=ja_JP.UTF-8. The tests then change the environment or the setting and look up "who", whose
 * value tells which file answered.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/LocalizedString.h"
#include "engine/FileUtils.h"
#include "settings/Config.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Keys and values go in without XML escaping, so they must not hold "<" or "&".
void writePlist(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries)
        out << "<key>" << key << "</key><string>" << value << "</string>\n";
    out << "</dict>\n</plist>\n";
}

// Language files written into a temporary resources folder, and the locale under test control.
class LocalizedStringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = folder_.path();
        ASSERT_FALSE(dir_.empty());
        // The C++ literal "\\n" puts a backslash and an "n" in the file, not a line feed; the
        // lookup has to do the conversion.
        writePlist(dir_ / "String/string_ja.plist",
                   {{"three", "one\\ntwo\\nthree"}, {"lone", "\\n"}, {"who", "ja"}, {"slash", "a\\\\nb"}});
        writePlist(dir_ / "String/string_ko.plist", {{"who", "ko"}});
        writePlist(dir_ / "String/string_zh-hant.plist", {{"who", "zh"}});
        writePlist(dir_ / "String/string_en.plist", {{"who", "en"}});
        oldPaths_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({dir_.string()});
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", "ja_JP.UTF-8", 1);
        // Dropped last, so that the next getInstance() cannot carry over texts or a chosen
        // language from an earlier test.
        LocalizedString::destroyInstance();
        Config::destroyInstance();
    }
    void TearDown() override {
        LocalizedString::destroyInstance();
        Config::destroyInstance();
        engine::FileUtils::getInstance().setSearchPaths(oldPaths_);
    }

    test::TempDir folder_;
    fs::path dir_;
    std::vector<std::string> oldPaths_;
};

TEST_F(LocalizedStringTest, BackslashNBecomesLineFeedOnce) {
    auto* strings = LocalizedString::getInstance();
    EXPECT_STREQ(strings->getValueForKey("three"), "one\ntwo\nthree");
    EXPECT_STREQ(strings->getValueForKey("three"), "one\ntwo\nthree");
    EXPECT_STREQ(strings->getValueForKey("lone"), "\n");
    // Resuming after each inserted line feed: "a\\nb" keeps its first backslash.
    EXPECT_STREQ(strings->getValueForKey("slash"), "a\\\nb");
}

TEST_F(LocalizedStringTest, MissingKeyOrFileGivesEmptyText) {
    auto* strings = LocalizedString::getInstance();
    EXPECT_STREQ(strings->getValueForKey("not_there"), "");
    EXPECT_STREQ(strings->getValueForKey(""), "");
    // Korean has not been looked up yet, so its file is gone before its first use. The answer must
    // be empty, not the Japanese or English text.
    fs::remove(dir_ / "String/string_ko.plist");
    ::setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_STREQ(strings->getValueForKey("who"), "");
}

TEST_F(LocalizedStringTest, LanguageFollowsTheLocaleAtEachLookup) {
    auto* strings = LocalizedString::getInstance();
    struct Step {
        const char* variable;
        const char* value;
        const char* expected;
    };
    // The rows build on each other, since no variable is reset between them. LC_ALL beats
    // LC_MESSAGES, which beats LANG; the last row empties LC_ALL, so LC_MESSAGES=zh_HK from an
    // earlier row answers again with "zh".
    const Step steps[] = {
        {"LANG", "ja_JP.UTF-8", "ja"},  {"LANG", "ko_KR.UTF-8", "ko"},
        {"LANG", "fr_FR.UTF-8", "en"},  {"LANG", "zh_TW.UTF-8", "zh"},
        {"LANG", "ko_KR.UTF-8", "ko"},  {"LANG", "en_US.UTF-8", "en"},
        {"LC_MESSAGES", "zh_HK", "zh"}, {"LC_ALL", "ko_KR.UTF-8", "ko"},
        {"LC_ALL", "C", "en"},          {"LC_ALL", "ja_JP", "ja"},
        {"LC_ALL", "", "zh"},
    };
    for (const Step& step : steps) {
        ::setenv(step.variable, step.value, 1);
        EXPECT_STREQ(strings->getValueForKey("who"), step.expected) << step.variable << "=" << step.value;
    }
}

TEST_F(LocalizedStringTest, ChosenLanguageWinsOverTheDesktop) {
    auto* strings = LocalizedString::getInstance();
    Config* config = Config::getInstance();
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    // Each row expects another text than the row before it, so a language kept from the previous
    // lookup would show.
    const std::pair<int32_t, const char*> steps[] = {
        {Config::kKorean, "ko"},
        {Config::kJapanese, "ja"},
        {Config::kEnglish, "en"},
        {Config::kChinese, "zh"},
        {Config::kFollowDesktop, "en"},
        // A stored value that is no language follows the desktop too.
        {Config::kKorean, "ko"},
        {7, "en"},
    };
    for (auto [chosen, expected] : steps) {
        config->tk_text_language = chosen;
        EXPECT_STREQ(strings->getValueForKey("who"), expected) << "chosen " << chosen;
    }
}

}  // namespace
