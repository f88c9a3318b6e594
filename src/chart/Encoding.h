#pragma once
// Guessing the encoding of a text, and the one conversion the game applies to chart, genre and
// theme texts.

#include <cstdint>
#include <string>
#include <string_view>

/// Encoding codes returned by `getEncoding`.
struct TextEncoding {
    enum : int32_t { Unknown = 0, Utf16 = 1, Ascii = 2, EucJp = 3, Jis = 4, ShiftJis = 5, Utf8 = 6 };
};

/// Guesses the encoding of `bytes`: 0 undetermined or not text, 1 UTF-16, 2 ASCII, 3 EUC-JP,
/// 4 ISO-2022-JP, 5 Shift_JIS, 6 UTF-8.
int32_t getEncoding(std::string_view bytes);

/// `value` converted to UTF-8 by the host when `getEncoding` finds Shift_JIS, else unchanged.
std::string textToUtf8(const std::string& value);
