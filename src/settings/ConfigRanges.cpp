// Settings read from the store are brought into the ranges the settings screen offers, so a
// hand-edited or damaged file cannot hand the play a judgement window of a minute or an
// opacity of 300.

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/KeyCode.h"
#include "library/Song.h"
#include "settings/Config.h"
#include "settings/SettingsTable.h"

namespace {

int32_t nearestOf(const std::vector<int32_t>& offered, int32_t value) {
    // Distances in 64 bits: a stored value near the ends of int32_t must not overflow.
    auto distance = [value](int32_t to) { return std::llabs(int64_t(value) - to); };
    int32_t nearest = offered.front();
    for (int32_t candidate : offered) {
        if (distance(candidate) < distance(nearest)) nearest = candidate;
    }
    return nearest;
}

}  // namespace

void Setting::bringIntoRange(Config& config) const {
    if (limit == Limit::None) return;
    if (limit == Limit::Offset) {
        if (auto* m = std::get_if<float Config::*>(&field)) config.** m = clampOffset(config.**m);
        return;
    }
    IntRange bounds = rangeFor ? rangeFor(config) : range;
    if (limit == Limit::Offered) {
        const auto [low, high] = std::ranges::minmax(row.values);
        bounds = {low, high};
    }
    const std::size_t count =
        std::holds_alternative<IntArray>(field) ? std::get<IntArray>(field).of(config).size() : 1;
    for (std::size_t i = 0; i < count; ++i) {
        const int32_t value = get(config, i);
        set(config,
            limit == Limit::Nearest ? nearestOf(row.values, value)
                                    : std::clamp(value, bounds.min, bounds.max),
            i);
    }
}

void Config::bringIntoRange() {
    for (const Setting& setting : settingsTable()) setting.bringIntoRange(*this);
    // The windows nest: a great is a good and a good is a bad.
    std::sort(std::begin(tk_judge), std::end(tk_judge));
    // A code that names no key or button stands for no assignment.
    for (int32_t& code : tk_gamePad) {
        if (code != 0 && engine::keyName(engine::KeyCode(code)).empty()) code = 0;
    }
}
