// The launcher: picks what to run from the command line.

#include <cstdio>
#include <optional>
#include <string>

#include "demos/EngineDemo.h"
#include "demos/FxDemo.h"
#include "host/CommandLine.h"
#include "host/GameLauncher.h"
#include "host/LaunchOptions.h"
#include "host/ResourceFolder.h"

// Declares the options and help texts, parses the command line, then hands the run to the engine
// demonstration, the presentation demonstration or the game, whose result becomes the exit code.
// Options bind to local variables by reference, so these hold the user's choices only after the
// parse. The resource folder is set up next, because it must be known before anything is run, and
// a failure there ends with code 1. Finishing the options and refusing unfit combinations come
// last before the hand-over.
int main(int argc, char** argv) {
    host::CommandLine line("taiko", "A taiko drum rhythm game.");
    host::LaunchOptions options;
    host::addLaunchOptions(line, options);
    bool engineDemo = false, fxDemo = false;
    CLI::Option* engine = line.app().add_flag("--engine-demo", engineDemo, "Show the engine demonstration");
    engine->group("Demonstrations");
    // Excluding the other flag makes the parse refuse both together, so the order in which the two
    // are tested further down never decides between them.
    line.app()
        .add_flag("--fx-demo", fxDemo, "Show the presentation demonstration")
        ->group("Demonstrations")
        ->excludes(engine);
    line.addUsage("[--headless --frames N [--fps N] [--screenshot FILE] [--input FILE]]");
    line.addUsage(
        "--play CHART [--course K] [--auto] [--headless --frames N [--fps N] [--screenshot-at FRAME:FILE]... "
        "[--record-audio FILE.wav]]");
    line.addUsage("CHART [--course K] [--auto] ...");
    line.addUsage("--replay FILE [--headless --frames N ...]");
    line.addUsage("--engine-demo [--headless [--frames N] [--screenshot FILE]]");
    line.addUsage("--fx-demo [--headless [--frames N] [--screenshot FILE]]");
    line.addManSection("Files",
                       "On first start the game makes its chart folder, $XDG_DATA_HOME/taiko/TJA (usually "
                       "~/.local/share/taiko/TJA), and copies its demo songs into it. A folder holding a "
                       "genre.ini is a genre; every file whose name contains .tja is a chart. Best results "
                       "are kept beside each chart in a .tjhiscr file.\n\n"
                       "Replays of the player's plays are kept in $XDG_DATA_HOME/taiko/replays: the best of "
                       "each course and the last 20.\n\n"
                       "Settings live in $XDG_CONFIG_HOME/taiko/settings.json (usually "
                       "~/.config/taiko/settings.json).\n\n"
                       "The game's own pictures, texts, built-in theme and demo songs are read from "
                       "../share/taiko, relative to the folder holding the program, else from " +
                           host::configuredResourceFolder() + ".");
    // A value here means the run is already over, and it is the exit code; no value means carry
    // on.
    if (std::optional<int> status = line.parse(argc, argv)) return *status;
    if (!host::useResourceFolder()) {
        std::fprintf(stderr, "taiko: cannot find the game's files in %s\n",
                     host::resourceFolderCandidates().c_str());
        return 1;
    }

    // Only a demonstration brings a frame count of its own; for the game this stays empty, which
    // finishLaunchOptions can tell apart from a number.
    const std::optional<int> defaultFrames = engineDemo ? std::optional(demos::kEngineDemoFrames)
                                             : fxDemo   ? std::optional(demos::kFxDemoFrames)
                                                        : std::nullopt;
    if (const std::string error = host::finishLaunchOptions(line, options, defaultFrames); !error.empty())
        return line.usageError("", error);
    // Tested by whether the texts are empty, so it has to follow the parse that fills them.
    if ((engineDemo || fxDemo) &&
        (!options.input.empty() || !options.play.empty() || !options.replay.empty()))
        return line.usageError("", "--input, --play and --replay go with the game");
    if (engineDemo) return demos::runEngineDemo(options);
    if (fxDemo) return demos::runFxDemo(options);
    return host::runGame(options);
}
