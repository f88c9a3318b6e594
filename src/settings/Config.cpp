#include "settings/Config.h"

#include <cstddef>
#include <cstdlib>
#include <string>

#include "engine/KeyCode.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/TextureCache.h"

namespace {

Config* instance = nullptr;

// The configuration every install starts from, before any answer of the endpoint.
constexpr const char* kBuiltInRemoteConfig =
    R"({"ver_err":0,"reget":3600,"ad_interval":0,"reget":3600,"ad_select":30,"ad_result":10,"ad_wall":90})";

int32_t letterKey(char letter) {
    return static_cast<int32_t>(engine::KeyCode::A) + (letter - 'A');
}

// Hangul syllables and jamo: the bundled font has none of them.
bool hasHangul(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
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

void Config::destroyInstance() {
    delete instance;
    instance = nullptr;
}

Config::Config() {
    // A keyboard is always there on a desktop: F and J beat don, D and K katsu (left, right).
    tk_gamePad[0] = letterKey('F');
    tk_gamePad[1] = letterKey('J');
    tk_gamePad[2] = letterKey('D');
    tk_gamePad[3] = letterKey('K');
    resetJudge();
    parseJson(kBuiltInRemoteConfig);
    tk_receive_time = 0;
}

void Config::load() {
    auto& store = engine::KeyValueStore::getInstance();
    auto readInt = [&store](const char* key, int32_t& field) { field = store.getIntegerForKey(key, field); };
    auto readBool = [&store](const char* key, bool& field) { field = store.getBoolForKey(key, field); };

    readInt("tk_language", tk_language);
    readInt("tk_text_language", tk_text_language);
    tk_scoreoffset = store.getFloatForKey("tk_scoreoffset", tk_scoreoffset);
    readInt("tk_taikosize", tk_taikosize);
    readInt("tk_taikoopacity", tk_taikoopacity);
    tk_searchpath = store.getStringForKey("tk_searchpath", tk_searchpath);
    readInt("tk_receive_time", tk_receive_time);
    readInt("tk_reget_time", tk_reget_time);
    readInt("tk_error_version", tk_error_version);
    readInt("tk_version_notice_time", tk_version_notice_time);
    readInt("tk_ad_select", tk_ad_select);
    readInt("tk_ad_result", tk_ad_result);
    readInt("tk_ad_wall", tk_ad_wall);
    readBool("tk_auto_play", tk_auto_play);
    readBool("tk_taiko_sound", tk_taiko_sound);
    readInt("tk_particle", tk_particle);
    readBool("tk_auto_resize", tk_auto_resize);
    engine::TextureCache::getInstance().setReduceOversized(tk_auto_resize);
    readBool("tk_dancer_cache", tk_dancer_cache);
    readInt("tk_speed_type", tk_speed_type);
    readInt("tk_speed_value", tk_speed_value);
    readBool("tk_turn", tk_turn);
    readInt("tk_doron", tk_doron);
    readInt("tk_shuffle", tk_shuffle);
    readBool("tk_menu_keep", tk_menu_keep);
    readInt("tk_song_order", tk_song_order);
    readInt("tk_se_volume", tk_se_volume);
    // Players from before the combo volume existed keep hearing combos at their effect volume.
    tk_combo_volume = store.getIntegerForKey("tk_combo_volume", tk_se_volume);
    readInt("tk_music_volume", tk_music_volume);
    readBool("tk_scroll_minus", tk_scroll_minus);
    readBool("tk_system_font", tk_system_font);
    for (int i = 0; i < 8; ++i) readInt(("tk_gamePad" + std::to_string(i)).c_str(), tk_gamePad[i]);
    for (int i = 0; i < 3; ++i) readInt(("tk_judge" + std::to_string(i)).c_str(), tk_judge[i]);
    // Players who had tuned an offset before the engine choice existed stay on the simple player.
    tk_sound_engine = store.getIntegerForKey("tk_sound_engine", tk_scoreoffset == 0.0f ? 1 : 0);
    bringIntoRange();

    auto& audio = engine::SimpleAudioEngine::getInstance();
    audio.setBackgroundMusicVolume(tk_music_volume / 100.0f);
    audio.setEffectsVolume(tk_se_volume / 100.0f);
}

bool Config::save() {
    auto& store = engine::KeyValueStore::getInstance();
    store.setIntegerForKey("tk_language", tk_language);
    store.setIntegerForKey("tk_text_language", tk_text_language);
    store.setFloatForKey("tk_scoreoffset", tk_scoreoffset);
    store.setIntegerForKey("tk_sound_engine", tk_sound_engine);
    store.setStringForKey("tk_searchpath", tk_searchpath);
    store.setIntegerForKey("tk_taikosize", tk_taikosize);
    store.setIntegerForKey("tk_taikoopacity", tk_taikoopacity);
    store.setBoolForKey("tk_taiko_sound", tk_taiko_sound);
    store.setBoolForKey("tk_auto_play", tk_auto_play);
    store.setIntegerForKey("tk_particle", tk_particle);
    store.setBoolForKey("tk_dancer_cache", tk_dancer_cache);
    store.setBoolForKey("tk_auto_resize", tk_auto_resize);
    for (int i = 0; i < 3; ++i) store.setIntegerForKey("tk_judge" + std::to_string(i), tk_judge[i]);
    for (int i = 0; i < 8; ++i) store.setIntegerForKey("tk_gamePad" + std::to_string(i), tk_gamePad[i]);
    store.setIntegerForKey("tk_speed_type", tk_speed_type);
    store.setIntegerForKey("tk_speed_value", tk_speed_value);
    store.setBoolForKey("tk_turn", tk_turn);
    store.setIntegerForKey("tk_doron", tk_doron);
    store.setIntegerForKey("tk_shuffle", tk_shuffle);
    store.setBoolForKey("tk_menu_keep", tk_menu_keep);
    store.setIntegerForKey("tk_song_order", tk_song_order);
    store.setBoolForKey("tk_scroll_minus", tk_scroll_minus);
    store.setBoolForKey("tk_system_font", tk_system_font);
    store.setIntegerForKey("tk_music_volume", tk_music_volume);
    store.setIntegerForKey("tk_se_volume", tk_se_volume);
    store.setIntegerForKey("tk_combo_volume", tk_combo_volume);
    store.setIntegerForKey("tk_error_version", tk_error_version);
    store.setIntegerForKey("tk_receive_time", tk_receive_time);
    store.setIntegerForKey("tk_reget_time", tk_reget_time);
    store.setIntegerForKey("tk_version_notice_time", tk_version_notice_time);
    store.setIntegerForKey("tk_ad_select", tk_ad_select);
    store.setIntegerForKey("tk_ad_result", tk_ad_result);
    store.setIntegerForKey("tk_ad_wall", tk_ad_wall);
    return store.flush();
}

int32_t Config::getCurrentLanguage() {
    switch (int32_t chosen = getInstance()->tk_text_language) {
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

bool Config::isInitSearchPath() const {
    return tk_searchpath != "@init@";
}

void Config::resetJudge() {
    tk_judge[0] = 50;
    tk_judge[1] = 150;
    tk_judge[2] = 210;
}

int32_t Config::getRegSpeed(int index) const {
    if (index == -1) index = tk_speed_value;
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kRegSpeeds)) return kRegSpeeds[0];
    return kRegSpeeds[index];
}
