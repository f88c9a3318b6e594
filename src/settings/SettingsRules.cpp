#include "settings/SettingsRules.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/LocalizedString.h"
#include "engine/KeyCode.h"
#include "engine/Label.h"
#include "settings/Config.h"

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

float limitDisplayOffset(float ms) {
    return std::isfinite(ms) ? std::clamp(ms, -1000.f, 1000.f) : 0.f;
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

namespace {

constexpr int32_t kLanguageChoices[5] = {Config::kFollowDesktop, Config::kJapanese, Config::kEnglish,
                                         Config::kChinese, Config::kKorean};

}  // namespace

int languageIndex(int32_t language) {
    auto found = std::find(std::begin(kLanguageChoices), std::end(kLanguageChoices), language);
    return found == std::end(kLanguageChoices) ? 0 : int(found - std::begin(kLanguageChoices));
}

int32_t languageChoice(int index) {
    return kLanguageChoices[std::clamp(index, 0, int(std::size(kLanguageChoices)) - 1)];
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
