/*
 * Holds the user settings in one shared object, filled from defaults and then from the key-value
 * store. Resetting, loading and saving all walk the settings table, so a setting takes part in
 * them through its table entry. The rest derives answers from the stored values: the text
 * language, the font of a label, the frame interval and a speed.
 */
#include "settings/Config.h"

#include <cstddef>
#include <cstdlib>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/TextureCache.h"
#include "settings/SettingsTable.h"

namespace {

Config* instance = nullptr;

// The configuration every install starts from, before any answer of the endpoint.
constexpr const char* kBuiltInRemoteConfig =
    R"({"ver_err":0,"reget":3600,"ad_interval":0,"reget":3600,"ad_select":30,"ad_result":10,"ad_wall":90})";

// Hangul syllables and jamo: the bundled font has none of them.
bool hasHangul(const std::string& text) {
    // Steps through UTF-8 by lead byte. The ranges below all take three bytes, so only those are
    // decoded: ED 95 9C gives D000 + 540 + 1C = U+D55C, a Hangul syllable.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The bound keeps a character cut off at the end of the text from being read past it.
        if (length == 3 && i + 2 < text.size()) {
            const char32_t code = char32_t(lead & 0x0F) << 12 |
                                  char32_t(static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6 |
                                  char32_t(static_cast<unsigned char>(text[i + 2]) & 0x3F);
            if ((code >= 0x1100 && code <= 0x11FF) || (code >= 0x3130 && code <= 0x318F) ||
                (code >= 0xA960 && code <= 0xA97F) || (code >= 0xAC00 && code <= 0xD7FF))
                return true;
        }
        i += length;
    }
    return false;
}

constexpr int32_t kRegSpeeds[16] = {100, 100, 80,  60,  40,  20,  300, 280,
                                    260, 240, 220, 200, 180, 160, 140, 120};

}  // namespace

Config* Config::getInstance() {
    if (!instance) instance = new Config();
    return instance;
}

// The next getInstance() builds a new object with defaults, so pointers from before must not be
// kept.
void Config::destroyInstance() {
    delete instance;
    instance = nullptr;
}

Config::Config() {
    for (const Setting& setting : settingsTable()) setting.reset(*this);
    parseJson(kBuiltInRemoteConfig);
    // parseJson() has just set this to now. Back at 0, the built-in values do not pass for a
    // recent answer and hold back the first request.
    tk_receive_time = 0;
}

void Config::load() {
    auto& store = engine::KeyValueStore::getInstance();
    for (const Setting& setting : settingsTable()) setting.load(*this, store);
    // Comes before the values are handed on, so the cache and the player get limited ones.
    bringIntoRange();
    engine::TextureCache::getInstance().setReduceOversized(tk_auto_resize);

    auto& audio = engine::SimpleAudioEngine::getInstance();
    audio.setBackgroundMusicVolume(tk_music_volume / 100.0f);
    audio.setEffectsVolume(tk_se_volume / 100.0f);
}

bool Config::save() {
    auto& store = engine::KeyValueStore::getInstance();
    for (const Setting& setting : settingsTable()) setting.save(*this, store);
    return store.flush();
}

int32_t Config::getCurrentLanguage() {
    return languageOf(getInstance()->tk_text_language);
}

int32_t Config::languageOf(int32_t chosen) {
    switch (chosen) {
        case kEnglish:
        case kChinese:
        case kKorean:
        case kJapanese:
            return chosen;
        default:
            return getDesktopLanguage();
    }
}

int32_t Config::getDesktopLanguage() {
    std::string locale;
    // The first variable that is set and not empty decides alone: with LC_ALL "de_DE" and LANG
    // "ja_JP" the result is English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    if (locale.starts_with("ja")) return kJapanese;
    if (locale.starts_with("zh")) return kChinese;
    if (locale.starts_with("ko")) return kKorean;
    return kEnglish;
}

engine::RefPtr<engine::Label> Config::createLabel(const std::string& text, float fontSize, bool useSetting) {
    bool systemFont = useSetting ? getInstance()->tk_system_font
                                 : getCurrentLanguage() == kChinese || getCurrentLanguage() == kKorean;
    // Korean texts (course names, titles) would show as empty boxes in the bundled font.
    if (!systemFont && hasHangul(text)) systemFont = true;
    if (systemFont) return engine::Label::createWithSystemFont(text, "Arial", fontSize);
    return engine::Label::createWithTTF(text, "fonts/migmix-1p-bold.ttf", fontSize);
}

double Config::frameInterval(double displayInterval) const {
    // Must be tested first: kFollowDisplay is 0 and would otherwise count as unlimited below.
    if (tk_frame_rate == kFollowDisplay) return displayInterval;
    if (tk_frame_rate <= 0) return 0.0;
    return 1.0 / tk_frame_rate;
}

bool Config::isInitSearchPath() const {
    return tk_searchpath != "@init@";
}

void Config::resetJudge() {
    // Changes the values in memory only; save() has to follow to keep them.
    findSetting("tk_judge").reset(*this);
}

int32_t Config::getRegSpeed(int index) const {
    // An index out of range, including one from tk_speed_value, gives the first entry: 6 yields
    // 300, 16 yields 100.
    if (index == -1) index = tk_speed_value;
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kRegSpeeds)) return kRegSpeeds[0];
    return kRegSpeeds[index];
}
