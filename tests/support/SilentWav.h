#pragma once
// A silent sound file of a chosen length, for plays that need music to be heard.

#include <string>

namespace test {

/// The bytes of a 16-bit mono WAV at 1 kHz lasting `seconds`.
std::string silentWav(double seconds);

}  // namespace test
