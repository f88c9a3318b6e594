// dump: one course's records as the play screen would receive them.

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "ChartJson.h"
#include "Commands.h"
#include "chart/TjaReader.h"
#include "settings/Config.h"

namespace {

constexpr const char* kName = "dump";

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

}  // namespace

int runDump(const Arguments& args) {
    std::optional<std::string> chart;
    std::optional<int32_t> kind;
    int lane = TjaReader::LaneN;
    uint32_t seed = 1;
    Config& config = *Config::getInstance();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--course" && hasValue) {
            kind = parseCourseKind(args[++i]);
            if (!kind) return usageError(kName, "unknown course " + args[i]);
        } else if (arg == "--lane" && hasValue) {
            const std::string& name = args[++i];
            if (name != "N" && name != "E" && name != "M") return usageError(kName, "lane is N, E or M");
            lane = name == "N" ? TjaReader::LaneN : name == "E" ? TjaReader::LaneE : TjaReader::LaneM;
        } else if (arg == "--set" && hasValue) {
            if (!applySetting(config, args[++i])) return usageError(kName, "cannot set " + args[i]);
        } else if (arg == "--seed" && hasValue) {
            const std::optional<uint32_t> value = parseNumber<uint32_t>(args[++i]);
            if (!value) return usageError(kName, "bad seed " + args[i]);
            seed = *value;
        } else if (!arg.starts_with("--") && !chart) {
            chart = arg;
        } else {
            return usageError(kName, "unexpected argument " + arg);
        }
    }
    if (!chart) return usageError(kName, "no chart given");
    if (!kind) return usageError(kName, "no course given");

    TjaReader& reader = *TjaReader::getInstance();
    reader.seedRandom(seed);
    const bool parsed = reader.parseCourse(*chart, *kind);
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
