#include "ToolSettings.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "settings/Config.h"

namespace {

template <typename Number>
std::optional<Number> parseNumber(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool split(const std::string& assignment, std::string& key, std::string& value) {
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) return false;
    key = assignment.substr(0, equals);
    value = assignment.substr(equals + 1);
    return true;
}

}  // namespace

bool applySetting(Config& config, const std::string& assignment) {
    std::string key, text;
    if (!split(assignment, key, text)) return false;
    const std::optional<int32_t> value = parseNumber<int32_t>(text);
    if (!value) return false;
    const bool isFlag = *value == 0 || *value == 1;
    if (key == "tk_turn" && isFlag) {
        config.tk_turn = *value == 1;
    } else if (key == "tk_scroll_minus" && isFlag) {
        config.tk_scroll_minus = *value == 1;
    } else if (key == "tk_shuffle") {
        config.tk_shuffle = *value;
    } else if (key == "tk_speed_type") {
        config.tk_speed_type = *value;
    } else if (key == "tk_speed_value") {
        config.tk_speed_value = *value;
    } else {
        return false;
    }
    return true;
}

bool applyPlaySetting(Config& config, const std::string& assignment) {
    if (applySetting(config, assignment)) return true;
    std::string key, text;
    if (!split(assignment, key, text)) return false;
    if (key == "tk_scoreoffset") {
        const std::optional<float> seconds = parseNumber<float>(text);
        if (!seconds) return false;
        config.tk_scoreoffset = *seconds;
        return true;
    }
    const std::optional<int32_t> value = parseNumber<int32_t>(text);
    if (!value) return false;
    const bool isFlag = *value == 0 || *value == 1;
    if (key == "tk_auto_play" && isFlag) {
        config.tk_auto_play = *value == 1;
    } else if (key == "tk_taiko_sound" && isFlag) {
        config.tk_taiko_sound = *value == 1;
    } else if (key == "tk_branch" && isFlag) {
        config.tk_branch = *value;
    } else if (key == "tk_menu_keep" && isFlag) {
        config.tk_menu_keep = *value == 1;
    } else if (key == "tk_sound_engine" && isFlag) {
        config.tk_sound_engine = *value;
    } else if (key.size() == 9 && key.starts_with("tk_judge") && key[8] >= '0' && key[8] <= '2') {
        config.tk_judge[key[8] - '0'] = *value;
    } else if (key == "tk_music_volume") {
        config.tk_music_volume = *value;
    } else if (key == "tk_se_volume") {
        config.tk_se_volume = *value;
    } else if (key == "tk_combo_volume") {
        config.tk_combo_volume = *value;
    } else {
        return false;
    }
    return true;
}
