// The launcher: picks what to run from the command line.

#include <optional>
#include <string>

#include "demos/EngineDemo.h"
#include "demos/FxDemo.h"
#include "host/CommandLine.h"
#include "host/GameLauncher.h"
#include "host/LaunchOptions.h"

int main(int argc, char** argv) {
    host::CommandLine line("taiko", "A taiko drum rhythm game.");
    host::LaunchOptions options;
    host::addLaunchOptions(line, options);
    bool engineDemo = false, fxDemo = false;
    CLI::Option* engine = line.app().add_flag("--engine-demo", engineDemo, "Show the engine demonstration");
    engine->group("Demonstrations");
    line.app()
        .add_flag("--fx-demo", fxDemo, "Show the presentation demonstration")
        ->group("Demonstrations")
        ->excludes(engine);
    line.addUsage("[--headless --frames N [--fps N] [--screenshot FILE] [--input FILE]]");
    line.addUsage(
        "--play CHART [--course K] [--auto] [--headless --frames N [--fps N] [--screenshot-at FRAME:FILE]... "
        "[--record-audio FILE.wav]]");
    line.addUsage("--engine-demo [--headless [--frames N] [--screenshot FILE]]");
    line.addUsage("--fx-demo [--headless [--frames N] [--screenshot FILE]]");
    if (std::optional<int> status = line.parse(argc, argv)) return *status;

    const std::optional<int> defaultFrames = engineDemo ? std::optional(demos::kEngineDemoFrames)
                                             : fxDemo   ? std::optional(demos::kFxDemoFrames)
                                                        : std::nullopt;
    if (const std::string error = host::finishLaunchOptions(line, options, defaultFrames); !error.empty())
        return line.usageError("", error);
    if ((engineDemo || fxDemo) && (!options.input.empty() || !options.play.empty()))
        return line.usageError("", "--input and --play go with the game");
    if (engineDemo) return demos::runEngineDemo(options);
    if (fxDemo) return demos::runFxDemo(options);
    return host::runGame(options);
}
