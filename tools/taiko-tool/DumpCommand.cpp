// dump: one course's records as the play screen would receive them.

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChartJson.h"
#include "Commands.h"
#include "chart/TjaReader.h"
#include "settings/Config.h"

namespace {

template <typename Number>
std::optional<Number> parseNumber(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Applies KEY=VALUE to the settings the reader reads; false for another key or a bad value.
bool applySetting(Config& config, const std::string& assignment) {
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = assignment.substr(0, equals);
    const std::optional<int32_t> value = parseNumber<int32_t>(assignment.substr(equals + 1));
    if (!value) return false;
    const bool isFlag = *value == 0 || *value == 1;
    if (key == "tk_turn" && isFlag) {
        config.tk_turn = *value == 1;
    } else if (key == "tk_scroll_minus" && isFlag) {
        config.tk_scroll_minus = *value == 1;
    } else if (key == "tk_shuffle") {
        config.tk_shuffle = *value;
    } else if (key == "tk_speed_type") {
        config.tk_speed_type = *value;
    } else if (key == "tk_speed_value") {
        config.tk_speed_value = *value;
    } else {
        return false;
    }
    return true;
}

struct DumpArguments {
    std::string chart;
    std::string course;
    std::string lane = "N";
    std::vector<std::string> settings;
    uint32_t seed = 1;
};

int runDump(const DumpArguments& args) {
    Config& config = *Config::getInstance();
    for (const std::string& setting : args.settings) applySetting(config, setting);
    const int32_t kind = *parseCourseKind(args.course);
    const int lane = args.lane == "N"   ? TjaReader::LaneN
                     : args.lane == "E" ? TjaReader::LaneE
                                        : TjaReader::LaneM;

    TjaReader& reader = *TjaReader::getInstance();
    reader.seedRandom(args.seed);
    ChartFile file;
    file.open(args.chart);
    const bool parsed = reader.parseCourse(args.chart, file, kind);
    std::string problem = chartReadProblem(args.chart, reader, file.bytes());
    if (problem.empty() && !reader.courseFound)
        problem = args.chart + ": no " + courseName(kind) + " course (a section closed by #END)";
    if (!problem.empty()) {
        std::fprintf(stderr, "taiko-tool dump: %s\n", problem.c_str());
        TjaReader::destroyInstance();
        return 1;
    }
    const ParseData& data = reader.lanes[lane];

    JsonWriter out;
    out.beginObject();
    out.key("parsed").boolean(parsed);
    out.key("header").beginObject();
    writeHeaderFields(out, reader);
    out.endObject();
    out.key("course");
    writeCourse(out, reader.course);
    out.key("lane").string(std::string(1, "NEM"[lane]));
    out.key("hitNoteCount").integer(data.hitNoteCount);
    out.key("scrollUsed").boolean(data.scrollUsed);
    out.key("records").beginArray();
    for (const NotePtr& note : data.notes) writeRecord(out, *note);
    out.endArray();
    out.endObject();
    std::printf("%s\n", out.str().c_str());
    TjaReader::destroyInstance();
    return parsed ? 0 : 1;
}

}  // namespace

CommandRun defineDump(CLI::App& command) {
    auto args = std::make_shared<DumpArguments>();
    command.add_option("CHART", args->chart, "Chart file")->required();
    command
        .add_option("--course", args->course, "Course kind, 0 to 5 or easy, normal, hard, oni, edit, tower")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) {
                return parseCourseKind(text) ? std::string() : "unknown course " + text;
            },
            "K"));
    command.add_option("--lane", args->lane, "Branch lane")->check(CLI::IsMember({"N", "E", "M"}));
    command
        .add_option("--set", args->settings,
                    "A reader setting: tk_turn, tk_scroll_minus (0 or 1), tk_shuffle, tk_speed_type, "
                    "tk_speed_value")
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& text) {
                Config scratch = *Config::getInstance();
                return applySetting(scratch, text) ? std::string() : "cannot set " + text;
            },
            "KEY=VALUE"));
    command.add_option("--seed", args->seed, "Seed of the shuffle");
    return [args] { return runDump(*args); };
}
