/*
 * Pure helpers for the settings page that step, limit and format single values, taking ranges from
 * the settings table and wording from the localised strings, and keeping no state of their own.
 */
#include "settings/SettingsRules.h"

#include <algorithm>

#include "app/LocalizedString.h"
#include "engine/KeyCode.h"
#include "engine/Label.h"
#include "library/Song.h"
#include "settings/Config.h"
#include "settings/SettingsTable.h"
#include "text/TextNumbers.h"

int32_t nextSpeedValue(int32_t type, int32_t value, int32_t pressedType) {
    if (pressedType != type) return 0;
    // With a range of 0 to 3, a value of 2 becomes 3, and 3 goes back to 0.
    const IntRange range = speedValueRange(type);
    // A stored value out of range starts over too.
    return value >= range.max || value < range.min ? range.min : value + 1;
}

std::string speedValueText(int32_t type, int32_t value) {
    auto* strings = LocalizedString::getInstance();
    // The value counts from 0 but the key from 1, so value 0 looks up "x1".
    if (type == 0) return strings->getValueForKey(("x" + std::to_string(value + 1)).c_str());
    if (value == 0) return strings->getValueForKey("song_bpm");
    return "BPM:" + std::to_string(Config::getInstance()->getRegSpeed(value));
}

float offsetBoxValue(const Setting& setting, std::string_view text) {
    const float value = parseDecimal(text);
    return setting.limit == Limit::Offset ? clampOffset(value) : value;
}

int32_t limitJudge(int32_t ms) {
    const IntRange range = findSetting("tk_judge").range;
    return std::clamp(ms, range.min, range.max);
}

std::string keyLabelName(int32_t code) {
    std::string name = engine::keyName(engine::KeyCode(code));
    return name.empty() ? "-" : name;
}

int32_t limitJudgeBetween(int32_t ms, int32_t low, int32_t high) {
    // The upper bound is raised to at least the lower one, because std::clamp is undefined when
    // they cross; a `high` below `low` therefore yields `low`.
    return std::clamp(limitJudge(ms), limitJudge(low), std::max(limitJudge(low), limitJudge(high)));
}

void fitWidth(engine::Label* label, float width) {
    const float actual = label->getContentSize().width;
    if (actual > width && actual > 0) label->setScaleX(width / actual);
}
