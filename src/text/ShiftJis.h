#pragma once
// Shift_JIS (CP932) text to UTF-8, through the C library's converter.

#include <string>

/// `bytes` as UTF-8; a byte that does not decode becomes U+FFFD. Empty when the C library has
/// no CP932 converter.
std::string shiftJisToUtf8(const std::string& bytes);
