#pragma once
// Numbers in chart, theme and settings texts, read the same way whatever the user's locale.

#include <cstdint>
#include <string>
#include <string_view>

/// Leading white space, an optional sign, then a decimal number ("120.5", "-1.5e2"). Text that
/// holds no finite number reads as 0.
float parseDecimal(std::string_view text);

/// Leading white space, an optional sign, then decimal digits; 0 when there are none. Values
/// beyond the int32 range are clamped.
int32_t parseInteger(std::string_view text);

/// Like `parseInteger`, but "0x…" is hexadecimal and a leading "0" octal.
int64_t parseAutoBaseInteger(std::string_view text);

/// `value` with `digits` decimals ("%.5f" for 5), trailing zeros after the point removed but one
/// decimal kept: 0 gives "0.0", -0.025 gives "-0.025". Always with a decimal point.
std::string formatTrimmedDecimal(double value, int digits = 5);

/// `value` with exactly `digits` decimals and its sign: "+12.3", "-4.0"; a value that rounds to
/// zero is "0.0" without a sign.
std::string formatSignedDecimal(double value, int digits);
