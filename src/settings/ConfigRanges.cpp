// Settings read from the store are brought into the ranges the settings screen offers, so a
// hand-edited or damaged file cannot hand the play a judgement window of a minute or an
// opacity of 300.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "settings/Config.h"

void Config::bringIntoRange() {
    if (!std::isfinite(tk_scoreoffset)) tk_scoreoffset = 0.0f;
    tk_sound_engine = std::clamp(tk_sound_engine, 0, 1);
    tk_taikosize = std::clamp(tk_taikosize, 0, 3);
    // The nearest of the three opacities offered.
    int32_t nearest = 0;
    for (int32_t offered : {0, 128, 255}) {
        if (std::abs(tk_taikoopacity - offered) < std::abs(tk_taikoopacity - nearest)) nearest = offered;
    }
    tk_taikoopacity = nearest;
    tk_particle = std::clamp(tk_particle, 0, 2);
    for (int32_t& window : tk_judge) window = std::clamp(window, 1, 2000);
    tk_speed_type = std::clamp(tk_speed_type, 0, 1);
    tk_speed_value = std::clamp(tk_speed_value, 0, tk_speed_type == 0 ? 3 : 15);
    tk_doron = std::clamp(tk_doron, 0, 2);
    tk_shuffle = std::clamp(tk_shuffle, 0, 2);
    tk_song_order = std::clamp(tk_song_order, 0, 2);
    tk_branch = std::clamp(tk_branch, 0, 1);
    tk_music_volume = std::clamp(tk_music_volume, 0, 100);
    tk_se_volume = std::clamp(tk_se_volume, 0, 100);
    tk_combo_volume = std::clamp(tk_combo_volume, 0, 100);
}
