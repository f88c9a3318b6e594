#pragma once
// Settings given on the tool's line as KEY=VALUE ("--set"), applied in memory only.

#include <string>

class Config;

/// Applies one of the settings the chart reader reads (tk_turn, tk_scroll_minus, tk_shuffle,
/// tk_speed_type, tk_speed_value); false for another key or a bad value.
bool applySetting(Config& config, const std::string& assignment);
/// The same, and the settings of play: tk_auto_play, tk_taiko_sound, tk_menu_keep, tk_branch (0 or 1),
/// tk_sound_engine (0 or 1), tk_judge0..2 (ms), tk_scoreoffset (seconds), tk_music_volume,
/// tk_se_volume, tk_combo_volume (percent).
bool applyPlaySetting(Config& config, const std::string& assignment);
