#pragma once
// The launcher's options after its mode word: none for a window, or
// "--headless [--frames N] [--screenshot FILE] [--input FILE]" for a run without one.

#include <optional>
#include <string>
#include <vector>

namespace host {

struct LaunchOptions {
    bool headless = false;
    /// Frames to run without a window (virtual time, 1/60 s each).
    int frames = 0;
    /// PNG file for the last headless frame; empty for none.
    std::string screenshot;
    /// Scripted input for a headless run (see InputScript); empty for none.
    std::string input;
};

/// Reads the options. A headless run takes `defaultFrames` when "--frames" is not given, and
/// needs "--frames" when there is no default. Empty with `error` set on anything else.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args,
                                                std::optional<int> defaultFrames, std::string& error);

}  // namespace host
