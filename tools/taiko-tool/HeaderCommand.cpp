// header: the whole-file summary the song library reads.

#include <cstdio>

#include "ChartJson.h"
#include "Commands.h"
#include "chart/TjaReader.h"

int runHeader(const Arguments& args) {
    if (args.size() != 1 || args[0].starts_with("--")) return usageError("header", "one chart expected");
    TjaReader& reader = *TjaReader::getInstance();
    const bool ok = reader.parseHeader(args[0]);

    JsonWriter out;
    out.beginObject();
    out.key("ok").boolean(ok);
    writeHeaderFields(out, reader);
    out.key("waveFound").boolean(reader.waveFound);
    out.key("courses").beginArray();
    for (const CourseInfo& course : reader.courses) writeCourse(out, course);
    out.endArray();
    out.endObject();
    std::printf("%s\n", out.str().c_str());
    TjaReader::destroyInstance();
    return ok ? 0 : 1;
}
