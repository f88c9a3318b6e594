#pragma once
// The texts shown to the player, looked up by key in the language file of the chosen or the
// desktop's language ("String/string_ja.plist", "String/string_zh-hant.plist",
// "String/string_ko.plist", "String/string_en.plist").

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class LocalizedString {
  public:
    /// The instance, created on first use with no table loaded.
    static LocalizedString* getInstance();
    /// Frees the instance and its table; texts handed out before become invalid.
    static void destroyInstance();

    /// Loads the language file again when the language code of Config::getCurrentLanguage()
    /// differs from the one loaded. Every lookup calls it.
    void loadCurrentLanguage();
    /// The text for `key` with each "\n" pair turned into a line feed, or "" when the key is
    /// missing. The text belongs to the table: copy it before the language changes.
    const char* getValueForKey(const char* key);

  private:
    LocalizedString() = default;

    static constexpr int32_t kNothingLoaded = -1;  // English is code 0

    std::optional<std::map<std::string, std::string>> table;
    int32_t languageCode = kNothingLoaded;
};

/// A copy of the current language's text for `key` ("" when missing).
std::string localizedText(const char* key);
