/*
 * Applies one KEY=VALUE text to a Config by splitting it, finding the key in the settings table
 * and storing the parsed value according to the field's type. Both public functions share this
 * path and differ only in whether the key must first be on the short list of reader settings.
 * Checks come before the store, so a false result leaves the Config as it was.
 */
#include "ToolSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/Config.h"
#include "settings/SettingsTable.h"

namespace {

// The settings that change the records the reader builds.
constexpr std::string_view kReaderKeys[] = {"tk_turn", "tk_scroll_minus", "tk_shuffle", "tk_speed_type",
                                            "tk_speed_value"};

// The whole text must be a number. from_chars skips no leading space and takes no plus sign, and
// the end test rejects leftovers: "12" gives 12, while "12x", "1.5" read as an integer, and an
// empty text give nothing.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The element matters only for a group; for a single setting it is 0.
struct Target {
    const Setting* setting = nullptr;
    std::size_t element = 0;
};

/// The table entry a key names: its own key, or a group's key followed by an element number.
std::optional<Target> targetOf(std::string_view key) {
    for (const Setting& setting : settingsTable()) {
        const std::string_view own = setting.key;
        if (!std::holds_alternative<IntArray>(setting.field)) {
            if (key == own) return Target{&setting, 0};
        } else if (key.starts_with(own)) {
            // With a group key "tk_judge", "tk_judge0" leaves "0" and gives element 0, while plain
            // "tk_judge" leaves an empty text and does not match. On failure the loop goes on, so
            // a later entry sharing the prefix can still match.
            if (const auto element = parseNumber<std::size_t>(key.substr(own.size())))
                return Target{&setting, *element};
        }
    }
    return std::nullopt;
}

bool assign(Config& config, const Target& target, std::string_view text) {
    const SettingField& field = target.setting->field;
    if (const auto* member = std::get_if<float Config::*>(&field)) {
        const std::optional<float> value = parseNumber<float>(text);
        // from_chars accepts "inf" and "nan" as floats, so they have to be turned away separately.
        if (!value || !std::isfinite(*value)) return false;
        config.** member = *value;
        return true;
    }
    if (std::holds_alternative<std::string Config::*>(field)) return false;
    const std::optional<int32_t> value = parseNumber<int32_t>(text);
    if (!value) return false;
    if (std::holds_alternative<bool Config::*>(field) && *value != 0 && *value != 1) return false;
    // The element number came straight from the typed key and may be any size; a group of 4
    // accepts 0 to 3. This must come before set, which is handed the element.
    if (const auto* group = std::get_if<IntArray>(&field);
        group && target.element >= group->of(config).size())
        return false;
    target.setting->set(config, *value, target.element);
    return true;
}

bool apply(Config& config, const std::string& assignment, bool readerOnly) {
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) return false;
    // The split is at the first equals sign, so any later one belongs to the value. The view
    // points into assignment, which outlives this call.
    const std::string_view key = std::string_view(assignment).substr(0, equals);
    if (readerOnly && std::ranges::find(kReaderKeys, key) == std::end(kReaderKeys)) return false;
    const std::optional<Target> target = targetOf(key);
    return target && assign(config, *target, std::string_view(assignment).substr(equals + 1));
}

}  // namespace

bool applySetting(Config& config, const std::string& assignment) {
    return apply(config, assignment, true);
}

bool applyPlaySetting(Config& config, const std::string& assignment) {
    return apply(config, assignment, false);
}
