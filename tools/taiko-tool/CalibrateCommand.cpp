// calibrate: the timing offset that taps against a steady click suggest, estimated as the
// calibration screen does.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "JsonWriter.h"
#include "settings/OffsetEstimate.h"

namespace {

// A session is 32 taps; these are far beyond any real file and keep a stray huge file (or one
// endless line) from being read whole.
constexpr size_t kMaxTaps = 100000;
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

struct CalibrateArguments {
    double interval = 0;
    std::string taps;
};

std::string trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The taps of `path`, one number of ms a line (blank lines passed over); an error text when the
// file cannot be read or a line is not a number.
std::string readTaps(const std::string& path, std::vector<double>& taps) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return path + ": cannot be read";
    if (size > kMaxFileBytes) return path + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    std::ifstream in(path);
    if (!in) return path + ": cannot be read";
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = trimmed(line);
        if (text.empty()) continue;
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return path + ":" + std::to_string(number) + ": not a tap instant in ms: " + text;
        if (taps.size() == kMaxTaps) return path + ": more than " + std::to_string(kMaxTaps) + " taps";
        taps.push_back(value);
    }
    return {};
}

int runCalibrate(const CalibrateArguments& args) {
    std::vector<double> taps;
    const std::string problem = readTaps(args.taps, taps);
    if (!problem.empty()) return usageError("calibrate", problem);
    const OffsetEstimate estimate = estimateOffset(beatDifferences(taps, args.interval));
    JsonWriter out;
    out.beginObject();
    out.key("offset").number(estimate.offset);
    out.key("spread").number(estimate.spread);
    out.key("used").integer(estimate.used);
    out.key("rejected").integer(estimate.rejected);
    out.endObject();
    std::printf("%s\n", out.str().c_str());
    return 0;
}

}  // namespace

CommandRun defineCalibrate(CLI::App& command) {
    auto args = std::make_shared<CalibrateArguments>();
    command.add_option("--interval", args->interval, "Milliseconds between clicks; click k is at k × MS")
        ->required()
        ->check(CLI::PositiveNumber);
    command.add_option("--taps", args->taps, "File of tap instants in ms, one a line")->required();
    return [args] { return runCalibrate(*args); };
}
