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

/// The encoding of every text value of one file whose bytes are `bytes` (a byte-order mark
/// included): UTF-8 when they start with the UTF-8 mark, or are valid UTF-8 throughout and hold
/// a character of more than one byte; else `getEncoding` of all the bytes. One guess per value
/// would take a short UTF-8 title such as "桜x" for Shift_JIS.
int32_t getFileEncoding(std::string_view bytes);

/// True when `bytes` is valid UTF-8 (no overlong forms, surrogates or code points past
/// U+10FFFF) and holds a character of more than one byte.
bool isMultibyteUtf8(std::string_view bytes);

/// `value`, a text of a file whose encoding is `fileEncoding`, as UTF-8: converted by the host
/// when the file is Shift_JIS; a value of ASCII bytes only is never converted.
std::string textToUtf8(std::string_view value, int32_t fileEncoding);
