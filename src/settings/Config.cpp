#include "settings/Config.h"

#include <cstddef>

namespace {

Config* instance = nullptr;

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
    resetJudge();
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
