#include "host/LaunchOptions.h"

#include <charconv>

namespace host {

namespace {

bool parseFrames(const std::string& text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 1;
}

}  // namespace

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args,
                                                std::optional<int> defaultFrames, std::string& error) {
    LaunchOptions options;
    bool haveFrames = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && hasValue) {
            if (!parseFrames(args[++i], options.frames)) {
                error = "--frames needs a whole number of frames from 1, not \"" + args[i] + "\"";
                return std::nullopt;
            }
            haveFrames = true;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = args[++i];
        } else if (arg == "--input" && hasValue) {
            options.input = args[++i];
        } else {
            error = "unknown or incomplete option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (!options.headless && (haveFrames || !options.screenshot.empty() || !options.input.empty())) {
        error = "--frames, --screenshot and --input go with --headless";
        return std::nullopt;
    }
    if (options.headless && !haveFrames) {
        if (!defaultFrames) {
            error = "--headless needs --frames N";
            return std::nullopt;
        }
        options.frames = *defaultFrames;
    }
    return options;
}

}  // namespace host
