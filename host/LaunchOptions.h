#pragma once
// The launcher's options: none for a window, or "--headless [--frames N] [--screenshot FILE]
// [--input FILE]" for a run without one.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/CommandLine.h"

namespace host {

struct LaunchOptions {
    bool headless = false;
    /// Frames to run without a window (virtual time, 1/`fps` s each).
    int frames = 0;
    /// Frames per second of virtual time in a headless run.
    int fps = 60;
    /// PNG file for the last headless frame; empty for none.
    std::string screenshot;
    /// Scripted input for a headless run (see InputScript); empty for none.
    std::string input;
    /// Chart played straight away; empty for the whole game.
    std::string play;
    /// Course kind of `play` (0 easy … 5 tower); −1 for the hardest the chart has.
    int course = -1;
    /// `play` drums itself.
    bool autoPlay = false;
    /// Replay file watched straight away; empty for none.
    std::string replay;
    /// `play` is a practice: from this measure (players count from 1; 0 when not given), of the loop
    /// "A:B" (empty for none), at this speed.
    int fromMeasure = 0;
    std::string loop;
    std::optional<double> speed;
    bool practice() const { return fromMeasure > 0 || !loop.empty() || speed; }
    /// "FRAME:FILE" pairs as given: PNG files of headless frames (the first frame is 1).
    std::vector<std::string> screenshotsAt;
    /// The same, read.
    std::vector<std::pair<int, std::string>> shots;
    /// WAV file of everything a headless run played; empty for none.
    std::string recordAudio;
};

/// Declares the options on the launcher's line, each bound to its field of `options` (which
/// must outlive the line). A new option is one field above and one declaration here.
void addLaunchOptions(CommandLine& line, LaunchOptions& options);

/// The rules between options, once parsed. A headless run takes `defaultFrames` when "--frames"
/// is not given, and needs "--frames" when there is no default. File paths are made absolute
/// against the working folder. Empty when they hold, else what is wrong.
std::string finishLaunchOptions(const CommandLine& line, LaunchOptions& options,
                                std::optional<int> defaultFrames);

}  // namespace host
