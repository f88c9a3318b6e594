#include "settings/SettingsRules.h"

#include <algorithm>
#include <iterator>

#include "app/LocalizedString.h"
#include "engine/KeyCode.h"
#include "engine/Label.h"
#include "settings/Config.h"
#include "settings/SettingsLayer.h"

int32_t nextSpeedValue(int32_t type, int32_t value, int32_t pressedType) {
    if (pressedType != type) return 0;
    const int32_t last = type == 0 ? 3 : 15;
    // A stored value out of range starts over too.
    return value >= last || value < 0 ? 0 : value + 1;
}

std::string speedValueText(int32_t type, int32_t value) {
    auto* strings = LocalizedString::getInstance();
    if (type == 0) return strings->getValueForKey(("x" + std::to_string(value + 1)).c_str());
    if (value == 0) return strings->getValueForKey("song_bpm");
    return "BPM:" + std::to_string(Config::getInstance()->getRegSpeed(value));
}

int32_t limitJudge(int32_t ms) {
    return std::clamp(ms, 1, 2000);
}

int opacityIndex(int32_t opacity) {
    switch (opacity) {
        case 0:
            return 0;
        case 128:
            return 1;
        case 255:
            return 2;
        default:
            return -1;
    }
}

int32_t opacityValue(int index) {
    constexpr int32_t kValues[3] = {0, 128, 255};
    return kValues[std::clamp(index, 0, 2)];
}

int languageIndex(int32_t language) {
    const auto& choices = SettingsLayer::kLanguageChoices;
    auto found = std::find(std::begin(choices), std::end(choices), language);
    return found == std::end(choices) ? 0 : int(found - std::begin(choices));
}

std::string keyLabelName(int32_t code) {
    std::string name = engine::keyName(engine::KeyCode(code));
    if (!name.empty()) return name;
    return code == 0 ? "-" : std::to_string(code);
}

void fitWidth(engine::Label* label, float width) {
    const float actual = label->getContentSize().width;
    if (actual > width && actual > 0) label->setScaleX(width / actual);
}
