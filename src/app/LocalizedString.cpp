/*
 * Answers text lookups from one table that is filled on demand. A lookup compares the configured
 * language code with the loaded one and rereads the file when they differ, so a language change
 * takes effect at the next lookup.
 */
#include "app/LocalizedString.h"

#include "engine/FileUtils.h"
#include "settings/Config.h"

namespace {

LocalizedString* instance = nullptr;

const char* fileForLanguage(int32_t code) {
    switch (code) {
        case Config::kChinese:
            return "String/string_zh-hant.plist";
        case Config::kKorean:
            return "String/string_ko.plist";
        case Config::kJapanese:
            return "String/string_ja.plist";
        default:
            return "String/string_en.plist";
    }
}

}  // namespace

LocalizedString* LocalizedString::getInstance() {
    if (!instance) instance = new LocalizedString();
    return instance;
}

void LocalizedString::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void LocalizedString::loadCurrentLanguage() {
    int32_t code = Config::getCurrentLanguage();
    if (code == languageCode) return;
    // Set before the read, so a file that fails is not read again at every lookup until the code
    // changes.
    languageCode = code;
    // A missing or unreadable file gives an empty table, so every lookup answers "".
    table = engine::FileUtils::getInstance().getValueMapFromFile(fileForLanguage(code));
}

const char* LocalizedString::getValueForKey(const char* key) {
    loadCurrentLanguage();
    if (!table || !key) return "";
    auto found = table->find(key);
    if (found == table->end()) return "";
    // Done in the stored text, so each text is converted once per load.
    std::string& text = found->second;
    // The pattern is two characters, a backslash and an n: a four-character text holding one pair
    // between two letters shrinks to three, and the search resumes behind the new line feed.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text.c_str();
}

std::string localizedText(const char* key) {
    return LocalizedString::getInstance()->getValueForKey(key);
}
