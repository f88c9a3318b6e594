// header: the whole-file summary the song library reads.

#include <cstdio>
#include <memory>
#include <string>

#include "ChartJson.h"
#include "Commands.h"
#include "chart/TjaReader.h"

namespace {

// Prints the JSON object even on failure, so a consumer can read "ok" and "error" from stdout.
// When parseHeader fails but chartReadProblem has nothing to say, "ok" is false and there is no
// "error" member.
int runHeader(const std::string& chart) {
    TjaReader& reader = *TjaReader::getInstance();
    ChartFile file;
    file.open(chart);
    bool ok = reader.parseHeader(chart, file);
    const std::string problem = chartReadProblem(chart, reader, file.bytes());
    if (!problem.empty()) {
        std::fprintf(stderr, "taiko-tool header: %s\n", problem.c_str());
        ok = false;
    }

    JsonWriter out;
    out.beginObject();
    out.key("ok").boolean(ok);
    if (!problem.empty()) out.key("error").string(problem);
    writeHeaderFields(out, reader);
    out.key("waveFound").boolean(reader.waveFound);
    out.key("courses").beginArray();
    for (const CourseInfo& course : reader.courses) writeCourse(out, course);
    out.endArray();
    out.endObject();
    std::printf("%s\n", out.str().c_str());
    // The courses and header fields belong to the reader, so it goes only after the last of them
    // is written.
    TjaReader::destroyInstance();
    return ok ? 0 : 1;
}

}  // namespace

CommandRun defineHeader(CLI::App& command) {
    // The closure shares ownership, since the option fills the string after this function returns.
    auto chart = std::make_shared<std::string>();
    command.add_option("CHART", *chart, "Chart file")->required();
    return [chart] { return runHeader(*chart); };
}
