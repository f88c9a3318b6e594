#pragma once
// Starts the game from the launcher: in a window, or without one for a fixed number of frames of
// virtual time (batch runs, smoke tests).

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
};

/// Reads the game's launcher arguments (without the program name): none for the window, or
/// "--headless --frames N [--screenshot FILE]". Empty with `error` set on anything else.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error);

/// Runs the game until it ends (window closed, or the frames done) and returns the exit status:
/// 0, or 1 when no surface could be opened or the screenshot could not be written. Either way
/// the game ends as when the window is closed: settings saved, then the loop stopped.
int runGame(const LaunchOptions& options);

}  // namespace host
