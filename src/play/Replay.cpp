/*
 * Carries the settings of a play between the game's Config, the rules' PlaySettings and the
 * ReplaySettings kept with a recording. Recording goes through of(), which starts from what the
 * chart reader uses and lays the rules' values over it. Playback goes the other way in two halves,
 * applyToReader() and applyTo().
 */
#include "play/Replay.h"

#include <algorithm>
#include <iterator>

#include "settings/Config.h"

ReplaySettings ReplaySettings::of(const Config& config, const PlaySettings& settings, uint32_t shuffleSeed) {
    ReplaySettings s = ofReader(config);
    std::copy(std::begin(settings.judge), std::end(settings.judge), std::begin(s.judge));
    s.scoreOffset = settings.scoreOffset;
    s.displayOffset = static_cast<int32_t>(settings.displayOffsetMs);
    // Without a shuffle the seed draws nothing; keeping it would only make equal plays differ.
    s.shuffleSeed = config.tk_shuffle > 0 ? shuffleSeed : 0;
    // Replaces the value ofReader() took from `config`: the play's own copy decides.
    s.scrollMinus = settings.scrollMinus;
    s.branch = settings.branches ? 1 : 0;
    return s;
}

// Covers the same five fields as ofReader(), so a setting added to one belongs in the other. The
// shuffle's seed is not among them.
void ReplaySettings::applyToReader(Config& config) const {
    config.tk_speed_type = speedType;
    config.tk_speed_value = speedValue;
    config.tk_turn = turn;
    config.tk_shuffle = shuffle;
    config.tk_scroll_minus = scrollMinus;
}

ReplaySettings ReplaySettings::ofReader(const Config& config) {
    ReplaySettings settings;
    settings.speedType = config.tk_speed_type;
    settings.speedValue = config.tk_speed_value;
    settings.turn = config.tk_turn;
    settings.shuffle = config.tk_shuffle;
    settings.scrollMinus = config.tk_scroll_minus;
    return settings;
}

void ReplaySettings::applyTo(PlaySettings& settings) const {
    settings.autoPlay = false;
    std::copy(std::begin(judge), std::end(judge), std::begin(settings.judge));
    settings.scoreOffset = scoreOffset;
    settings.displayOffsetMs = displayOffset;
    settings.scrollMinus = scrollMinus;
    settings.branches = branch == 1;
}
