// The launcher: picks what to run from the command line.

#include <cstdio>
#include <string>
#include <vector>

#include "host/EngineDemo.h"
#include "host/FxDemo.h"
#include "host/GameLauncher.h"

namespace {

int usage(const std::string& error) {
    std::fprintf(stderr,
                 "%s\nusage: taiko [--headless --frames N [--screenshot FILE] [--input FILE]]\n       taiko --engine-demo "
                 "[--headless [--frames N] [--screenshot FILE]]\n"
                 "       taiko --fx-demo [--headless [--frames N] [--screenshot FILE]]\n",
                 error.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    if (!args.empty() && args[0] == "--engine-demo") {
        auto options =
            host::parseLaunchOptions({args.begin() + 1, args.end()}, host::kEngineDemoFrames, error);
        return options ? host::runEngineDemo(*options) : usage(error);
    }
    if (!args.empty() && args[0] == "--fx-demo") {
        auto options = host::parseLaunchOptions({args.begin() + 1, args.end()}, host::kFxDemoFrames, error);
        return options ? host::runFxDemo(*options) : usage(error);
    }

    auto options = host::parseLaunchOptions(args, std::nullopt, error);
    return options ? host::runGame(*options) : usage(error);
}
