/*
 * Holds typed settings in a map and mirrors them to one JSON file. The first get, set, delete or
 * flush reads the file, later ones work on the map, and flush() writes the whole map back. What
 * reload() finds decides what flush() may do: a damaged file is renamed so that a new one can take
 * its place, while one that cannot be read or renamed sets keepFile_, which makes flush() refuse.
 * No lock guards this state, so callers must not use the store from several threads at once.
 */
#include "engine/KeyValueStore.h"

#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"

#include <cjson/cJSON.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Frees the whole tree, so only a root belongs in Json; an item added to an object is owned by
// that object.
struct JsonDeleter {
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
using Json = std::unique_ptr<cJSON, JsonDeleter>;

// to_chars is locale independent and gives the shortest text that reads back as the same float.
std::string numberText(float value) {
    // JSON has no infinity or NaN. Written as to_chars spells them, they would make the whole file
    // invalid at the next load.
    if (!std::isfinite(value)) value = 0.f;
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Settings files are tiny; anything near this size is not one.
constexpr size_t kMaxFileBytes = 1 << 20;

// The file a link at `path` ends at (through every link in turn), so that a save replaces the
// target and the link stays; `path` itself when it is no link.
fs::path linkTarget(fs::path path) {
    std::error_code error;
    // The limit ends a circle of links, such as two that name each other.
    for (int hops = 0; hops < 40 && fs::is_symlink(path, error); ++hops) {
        const fs::path next = fs::read_symlink(path, error);
        if (error) break;
        // A relative link counts from the folder holding it, not from the working directory:
        // /a/s.json linked to ../b/t.json gives /a/../b/t.json.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return instance;
}

KeyValueStore::KeyValueStore() : path_(defaultFilePath()) {}

std::string KeyValueStore::defaultFilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    // The XDG rules have relative paths ignored, so an unset, empty or relative value falls
    // through to HOME.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && home[0] ? home : "/tmp") / ".config";
    }
    return (base / "taiko" / "settings.json").string();
}

void KeyValueStore::setFilePath(const std::string& path) {
    path_ = path;
    reload();
}

void KeyValueStore::reload() {
    values_.clear();
    // Set before the outcome is known: a failed read counts as loaded too, or each getter would
    // repeat it and its message.
    loaded_ = true;
    keepFile_ = false;
    ReadFailure failure = ReadFailure::None;
    const std::optional<std::string> data = readFile(path_, kMaxFileBytes, &failure);
    if (!data) {
        // The normal first start: the map stays empty and flush() may create the file.
        if (failure == ReadFailure::Missing) return;
        if (failure == ReadFailure::TooLarge) {
            setAside("too large to be a settings file");
            return;
        }
        // Unreadable (permission), a folder or a device: left as it is and never written over.
        keepFile_ = true;
        std::fprintf(stderr,
                     "taiko: cannot read the settings file %s: starting with the default settings, "
                     "which are not saved\n",
                     path_.c_str());
        return;
    }
    // Treated like a missing file, as there is nothing to preserve.
    if (data->empty()) return;
    Json root(cJSON_ParseWithLength(data->data(), data->size()));
    if (!root || !cJSON_IsObject(root.get())) {
        setAside(root ? "not a JSON object" : "not valid JSON");
        return;
    }
    // Nulls, arrays and nested objects match no branch, so the next flush() writes the file
    // without them. When a name occurs twice, the last usable entry wins.
    for (cJSON* item = root->child; item; item = item->next) {
        if (!item->string) continue;
        if (cJSON_IsBool(item)) {
            values_[item->string] = cJSON_IsTrue(item) != 0;
        } else if (cJSON_IsNumber(item)) {
            double d = item->valuedouble;
            // From here on the value would round to an infinite float: the key reads as missing.
            constexpr double kFloatOverflow = 0x1.ffffffp127;
            // The bound lies halfway between the largest float, 0x1.fffffep127, and 2 to the power
            // of 128; anything below it still rounds to a finite float.
            if (std::fabs(d) >= kFloatOverflow) continue;
            // JSON has a single number type, so the value decides: 3 and 3.0 become an int, 2.5 a
            // float, and 3000000000, past INT32_MAX, a float. A float saved as 2.0 therefore comes
            // back as an int, which is why the number getters accept both kinds.
            if (d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX)
                values_[item->string] = static_cast<int>(d);
            else
                values_[item->string] = static_cast<float>(d);
        } else if (cJSON_IsString(item)) {
            values_[item->string] = std::string(item->valuestring);
        }
    }
}

void KeyValueStore::setAside(const char* why) {
    // The first free name, so an earlier damaged file is never replaced.
    std::string aside = path_ + ".broken";
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as a taken
    // name. The names tried are .broken, .broken.2, .broken.3 and so on.
    for (int n = 2; fs::symlink_status(aside, error).type() != fs::file_type::not_found; ++n)
        aside = path_ + ".broken." + std::to_string(n);
    // Renaming moves a link itself and not its target, so the next flush() then creates a plain
    // file at path_.
    fs::rename(path_, aside, error);
    if (error) {
        // The damaged file is still in place, and a save would destroy it.
        keepFile_ = true;
        std::fprintf(stderr,
                     "taiko: the settings file %s is %s and could not be moved aside (%s): starting with "
                     "the default settings, which are not saved\n",
                     path_.c_str(), why, error.message().c_str());
        return;
    }
    std::fprintf(stderr,
                 "taiko: the settings file %s is %s: kept as %s, starting with the default settings\n",
                 path_.c_str(), why, aside.c_str());
}

void KeyValueStore::ensureLoaded() {
    if (!loaded_) reload();
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    if (auto* f = std::get_if<float>(&it->second)) {
        // INT32_MAX has no exact float and rounds up to 2147483648, which an int cannot hold,
        // hence the strict upper test. NaN fails the test and gives the default; 2.9 gives 2 and
        // -2.9 gives -2.
        if (*f >= static_cast<float>(INT32_MIN) && *f < static_cast<float>(INT32_MAX))
            return static_cast<int>(*f);
    }
    return defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    // Beyond 2 to the power of 24 a float cannot hold every integer: 16777217 comes back as
    // 16777216.
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return defaultValue;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Numbers are not taken as truth values: a key holding 1 gives the default.
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    return defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    ensureLoaded();
    values_[key] = value;
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    ensureLoaded();
    values_[key] = value;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    ensureLoaded();
    values_[key] = value;
}

bool KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    ensureLoaded();
    auto it = values_.find(key);
    // Kept for undoing the change, since the new value must be in the map to be measured. The
    // limit applies to the whole serialised file, where other keys, escapes and indentation count
    // as well.
    const std::optional<Value> before = it == values_.end() ? std::nullopt : std::optional<Value>(it->second);
    values_[key] = value;
    if (serialize().size() <= kMaxFileBytes) return true;
    if (before)
        values_[key] = *before;
    else
        values_.erase(key);
    std::fprintf(stderr, "taiko: %s is not saved: the settings file would pass %zu bytes\n", key.c_str(),
                 kMaxFileBytes);
    return false;
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    values_.erase(key);
}

std::string KeyValueStore::serialize() const {
    Json root(cJSON_CreateObject());
    for (const auto& [key, value] : values_) {
        // Numbers go in as raw text because cJSON stores them as double and would write 0.1f as
        // 0.10000000149 and further digits, where numberText() gives 0.1.
        cJSON* item = nullptr;
        if (auto* b = std::get_if<bool>(&value))
            item = cJSON_CreateBool(*b);
        else if (auto* i = std::get_if<int>(&value))
            item = cJSON_CreateRaw(std::to_string(*i).c_str());
        else if (auto* f = std::get_if<float>(&value))
            item = cJSON_CreateRaw(numberText(*f).c_str());
        else
            item = cJSON_CreateString(std::get<std::string>(value).c_str());
        cJSON_AddItemToObject(root.get(), key.c_str(), item);
    }
    // cJSON allocated the text, so cJSON_free must release it. A failed print gives an empty
    // string, which flush() takes as an error; an empty map still prints as an object.
    std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_Print(root.get()), &cJSON_free);
    return text ? std::string(text.get()) + "\n" : std::string{};
}

bool KeyValueStore::flush() {
    // Without this, a flush before the first get or set would replace the stored settings with an
    // empty map.
    ensureLoaded();
    if (keepFile_) return false;
    const std::string data = serialize();
    if (data.empty()) return false;
    const fs::path target = linkTarget(path_);
    std::error_code ec;
    // Uses the link's target, so the folder created is the one that receives the file.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    return writeFileAtomically(target.string(), data);
}

}  // namespace engine
