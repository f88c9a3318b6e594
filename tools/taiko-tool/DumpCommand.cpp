// dump: one course's records as the play screen would receive them.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ChartJson.h"
#include "Commands.h"
#include "ToolSettings.h"
#include "chart/TjaReader.h"
#include "settings/Config.h"

namespace {

// Parses one course of a chart with the shared reader and prints one lane of it to stdout as a
// single JSON object. defineDump binds the options to a DumpArguments and returns a closure, which
// later hands them to runDump. The settings and the seed go in before the parse, and the reader
// singleton is destroyed on both ways out.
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
    // The option check admits just N, E and M, so the last branch means M.
    const int lane = args.lane == "N"   ? TjaReader::LaneN
                     : args.lane == "E" ? TjaReader::LaneE
                                        : TjaReader::LaneM;

    TjaReader& reader = *TjaReader::getInstance();
    reader.seedRandom(args.seed);
    ChartFile file;
    file.open(args.chart);
    const bool parsed = reader.parseCourse(args.chart, file, kind);
    // A false `parsed` alone does not end the run: without a problem text the records are still
    // printed.
    std::string problem = chartReadProblem(args.chart, reader, file.bytes());
    if (problem.empty() && !reader.courseFound)
        problem = args.chart + ": no " + courseName(kind) + " course (a section closed by #END)";
    if (!problem.empty()) {
        std::fprintf(stderr, "taiko-tool dump: %s\n", problem.c_str());
        TjaReader::destroyInstance();
        return 1;
    }
    // A reference into the reader, so everything must be written out before destroyInstance.
    const ParseData& data = reader.lanes[lane];

    JsonWriter out;
    out.beginObject();
    out.key("parsed").boolean(parsed);
    out.key("header").beginObject();
    writeHeaderFields(out, reader);
    out.endObject();
    out.key("course");
    writeCourse(out, reader.course);
    // Relies on the lane constants being 0, 1 and 2 in the order N, E, M: lane 1 gives "E".
    out.key("lane").string(std::string(1, "NEM"[lane]));
    out.key("hitNoteCount").integer(data.hitNoteCount);
    out.key("scrollUsed").boolean(data.scrollUsed);
    out.key("records").beginArray();
    for (const NotePtr& note : data.notes) writeRecord(out, *note);
    out.endArray();
    out.key("lyrics").beginArray();
    for (const Lyric& lyric : reader.lyrics) {
        out.beginObject();
        out.key("time").number(lyric.time);
        out.key("text").string(lyric.text);
        out.endObject();
    }
    out.endArray();
    out.endObject();
    std::printf("%s\n", out.str().c_str());
    TjaReader::destroyInstance();
    // A course that parsed only in part exits with 1 even though its JSON was printed.
    return parsed ? 0 : 1;
}

}  // namespace

CommandRun defineDump(CLI::App& command) {
    // Shared because the options are filled in after this function returns; the returned closure
    // keeps the struct alive until the run.
    auto args = std::make_shared<DumpArguments>();
    command.add_option("CHART", args->chart, "Chart file")->required();
    addCourseOption(command, args->course);
    command.add_option("--lane", args->lane, "Branch lane")->check(CLI::IsMember({"N", "E", "M"}));
    command
        .add_option("--set", args->settings,
                    "A reader setting: tk_turn, tk_scroll_minus (0 or 1), tk_shuffle, tk_speed_type, "
                    "tk_speed_value")
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& text) {
                // Tried on a copy, so checking leaves the real Config untouched; runDump applies
                // the setting later. An empty string tells CLI11 the value is accepted.
                Config scratch = *Config::getInstance();
                return applySetting(scratch, text) ? std::string() : "cannot set " + text;
            },
            "KEY=VALUE"));
    command.add_option("--seed", args->seed, "Seed of the shuffle");
    return [args] { return runDump(*args); };
}
