#include "host/LaunchOptions.h"

namespace host {

void addLaunchOptions(CommandLine& line, LaunchOptions& options) {
    CLI::App& app = line.app();
    app.add_flag("--headless", options.headless, "Run without a window, in virtual time");
    app.add_option("--frames", options.frames, "Frames a headless run draws (1/60 s each)")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot, "PNG file for the last headless frame");
    app.add_option("--input", options.input, "Input script of a headless run, one event a line");
}

std::string finishLaunchOptions(const CommandLine& line, LaunchOptions& options,
                                std::optional<int> defaultFrames) {
    const CLI::App& app = line.app();
    const bool haveFrames = app.count("--frames") > 0;
    if (!options.headless && (haveFrames || !options.screenshot.empty() || !options.input.empty()))
        return "--frames, --screenshot and --input go with --headless";
    if (options.headless && !haveFrames) {
        if (!defaultFrames) return "--headless needs --frames N";
        options.frames = *defaultFrames;
    }
    return {};
}

}  // namespace host
