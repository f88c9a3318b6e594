#pragma once
// Settings given on the tool's line as KEY=VALUE ("--set"), applied in memory only.

#include <string>

class Config;

/// Applies one of the settings the chart reader reads (tk_turn, tk_scroll_minus, tk_shuffle,
/// tk_speed_type, tk_speed_value); false for another key or a bad value.
bool applySetting(Config& config, const std::string& assignment);
/// Applies any stored number or on/off setting (an element of a group by its number, as
/// tk_judge0); on/off settings take 0 or 1. False for an unknown key, a text setting or a bad
/// value. Values are taken as given, not brought into range.
bool applyPlaySetting(Config& config, const std::string& assignment);
