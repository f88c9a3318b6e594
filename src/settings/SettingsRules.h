#pragma once
// The small rules of the settings page, apart from its widgets.

#include <cstdint>
#include <string>
#include <string_view>

struct Setting;

namespace engine {
class Label;
}

/// The speed value after pressing the button of `pressedType` (0 multiplier, 1 constant speed):
/// the same type steps the value, wrapping to 0 after the last of its range; the other type
/// starts at 0.
int32_t nextSpeedValue(int32_t type, int32_t value, int32_t pressedType);
/// What the speed row shows for a value: "x1" to "x4" (localised) for type 0; for type 1 the
/// localised "song_bpm" for 0, else "BPM:" and the constant speed.
std::string speedValueText(int32_t type, int32_t value);
/// A judgement window as stored: within the range of tk_judge.
int32_t limitJudge(int32_t ms);
/// The number in an offset row's box as `setting` keeps it (within its limit; 0 when the text is
/// no number).
float offsetBoxValue(const Setting& setting, std::string_view text);
/// A judgement window typed between its neighbours: within the range and from `low` to `high`
/// (the narrower window before it and the wider one after it).
int32_t limitJudgeBetween(int32_t ms, int32_t low, int32_t high);
/// The name of an assigned key ("F", "Pad A"), "-" for none and for a code that names nothing.
std::string keyLabelName(int32_t code);
/// Squeezes `label` horizontally to `width` when it is wider.
void fitWidth(engine::Label* label, float width);
