/*
 * Checks which font file Config::createLabel() picks, the bundled one or the system font.
 * Depending on the caller's flag, either the font setting or the text language decides, and text
 * with Hangul overrides both. Each case sets the desktop language through the environment and the
 * choices on the shared Config, then inspects the finished label.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Label.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "settings/Config.h"

namespace {

TEST(CreateLabel, FontFollowsSettingOrLanguage) {
    auto surface = engine::createHeadlessBackend({320, 180});
    ASSERT_NE(surface, nullptr);
    const std::string systemFont = engine::Label::systemFontPath("Arial");
    ASSERT_FALSE(systemFont.empty()) << "no system font with Japanese glyphs installed";
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    struct Case {
        // True lets systemFontSetting decide. False ignores it and goes by language: Korean and
        // Traditional Chinese take the system font, Japanese and English the bundled one.
        bool useSetting;
        bool systemFontSetting;
        const char* lang;
        bool expectSystemFont;
        int32_t chosenLanguage = Config::kFollowDesktop;
        // The usual text holds no Hangul, so it leaves the choice to the flag and the language.
        const char* text = "太鼓 Taiko";
    };
    const Case cases[] = {
        {true, false, "ja_JP.UTF-8", false},
        {true, true, "ja_JP.UTF-8", true},
        {true, false, "ko_KR.UTF-8", false},
        {false, true, "ja_JP.UTF-8", false},
        {false, false, "ko_KR.UTF-8", true},
        {false, false, "zh_TW.UTF-8", true},
        {false, true, "en_GB.UTF-8", false},
        // A chosen language decides instead of the desktop's.
        {false, false, "ja_JP.UTF-8", true, Config::kKorean},
        {false, false, "ko_KR.UTF-8", false, Config::kEnglish},
        // Hangul is not in the bundled font, whatever the setting says.
        {true, false, "ja_JP.UTF-8", true, Config::kKorean, "쉬움"},
        {true, false, "ko_KR.UTF-8", true, Config::kFollowDesktop, "風の道 바람"},
        {false, false, "ja_JP.UTF-8", true, Config::kFollowDesktop, "ᄀ"},
    };
    Config* config = Config::getInstance();
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they had to be unset for the value set
    // in each round to count.
    for (const Case& test : cases) {
        ::setenv("LANG", test.lang, 1);
        config->tk_system_font = test.systemFontSetting;
        config->tk_text_language = test.chosenLanguage;
        auto label = Config::createLabel(test.text, 24, test.useSetting);
        ASSERT_TRUE(label) << test.lang;
        const std::string& font = label->getFontPath();
        if (test.expectSystemFont) {
            EXPECT_EQ(font, systemFont) << test.lang << " useSetting " << test.useSetting << " " << test.text;
        } else {
            EXPECT_TRUE(font.ends_with("fonts/migmix-1p-bold.ttf")) << font << " " << test.text;
        }
        EXPECT_EQ(label->getDimensions(), engine::Size());
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Left);
        EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Top);
        EXPECT_FLOAT_EQ(label->getFontSize(), 24.f);
    }
    // The font and language choices made above would otherwise reach later tests in the same
    // process.
    Config::destroyInstance();
}

}  // namespace
