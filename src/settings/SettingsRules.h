#pragma once
// The small rules of the settings page, apart from its widgets.

#include <cstdint>
#include <string>

namespace engine {
class Label;
}

/// The speed value after pressing the button of `pressedType` (0 multiplier, 1 constant speed):
/// the same type steps the value, wrapping to 0 after 3 or 15; the other type starts at 0.
int32_t nextSpeedValue(int32_t type, int32_t value, int32_t pressedType);
/// What the speed row shows for a value: "x1" to "x4" (localised) for type 0; for type 1 the
/// localised "song_bpm" for 0, else "BPM:" and the constant speed.
std::string speedValueText(int32_t type, int32_t value);
/// A judgement window as stored: 1 to 2000 ms.
int32_t limitJudge(int32_t ms);
/// A display offset as stored: −1000 to 1000 ms, 0 for what is not a number.
float limitDisplayOffset(float ms);
/// Button index of a drum opacity (0, 128, 255), −1 for other values; and back.
int opacityIndex(int32_t opacity);
int32_t opacityValue(int index);
/// Button index of a tk_text_language value in the language row (0 = follow the desktop,
/// then Japanese, English, Chinese, Korean), and back.
int languageIndex(int32_t language);
int32_t languageChoice(int index);
/// The name of an assigned key ("F", "Pad A"), "-" for none, the number for a code without name.
std::string keyLabelName(int32_t code);
/// Squeezes `label` horizontally to `width` when it is wider.
void fitWidth(engine::Label* label, float width);
