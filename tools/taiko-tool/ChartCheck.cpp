// The chart checker of `taiko-tool check`.

#include <cmath>
#include <string>
#include <vector>

#include "ChartJson.h"
#include "Checkers.h"
#include "chart/Encoding.h"
#include "chart/TjaReader.h"

namespace fs = std::filesystem;

namespace {

// The code is used directly as an index, so the table must keep the order of the TextEncoding
// values with Utf8 last. A code below 0 or above Utf8 gives "unknown" instead of reading outside
// the array.
const char* encodingName(int32_t code) {
    static constexpr const char* kNames[] = {"unknown",     "UTF-16",    "ASCII", "EUC-JP",
                                             "ISO-2022-JP", "Shift_JIS", "UTF-8"};
    return code >= 0 && code <= TextEncoding::Utf8 ? kNames[code] : "unknown";
}

// Records that read but will not play as written: times that are not numbers (a tempo near 0,
// a huge delay) and balloons that need no hit. The first of each sort per lane is named.
std::vector<std::string> courseWarnings(const TjaReader& reader) {
    std::vector<std::string> warnings;
    for (int lane = 0; lane < TjaReader::kLaneCount; ++lane) {
        // The lane number picks its letter from the literal, so lane 0 is reported as "lane N" and
        // lane 2 as "lane M"; a further lane would need a letter here.
        const std::string where = std::string("lane ") + "NEM"[lane];
        bool timeSeen = false, balloonSeen = false;
        for (const NotePtr& note : reader.lanes[lane].notes) {
            const bool counted = NoteKind::isBalloon(note->kind);
            // Stays 0, which is finite, for a kind without an end, so that for such a record the
            // start time alone decides the test below.
            float end = 0.0f;
            if (NoteKind::isLongNote(note->kind)) end = static_cast<const NoteYellow&>(*note).endTime;
            // The flag is cleared for each lane, so a bad tempo that spoils hundreds of records
            // gives one warning a lane, naming the first.
            if (!timeSeen && (!std::isfinite(note->time) || !std::isfinite(end))) {
                timeSeen = true;
                warnings.push_back(where + ", record " + std::to_string(note->index) +
                                   ": its time is not a finite number (check BPM, #BPMCHANGE and #DELAY)");
            }
            // The kind is tested before the cast, because hitCount may be read only from a record
            // that really is a NoteBalloon.
            if (!balloonSeen && counted && static_cast<const NoteBalloon&>(*note).hitCount <= 0) {
                balloonSeen = true;
                warnings.push_back(where + ", record " + std::to_string(note->index) + ": a balloon of " +
                                   std::to_string(static_cast<const NoteBalloon&>(*note).hitCount) +
                                   " hits (check BALLOON)");
            }
        }
    }
    return warnings;
}

}  // namespace

bool acceptsChart(const fs::path& file) {
    // The names the library plays: ".tja" anywhere in any letter case, hi-score files aside.
    std::string name = file.filename().string();
    // Only the ASCII letters change, so "Song.TJA" is matched as "song.tja" while the bytes of
    // other characters stay as they are.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // "song.tja.bak" is accepted, since the search looks anywhere in the name. "song.tja.tjhiscr"
    // also holds ".tja" and is kept out by the second test.
    return name.find(".tja") != std::string::npos && !name.ends_with(".tjhiscr");
}

// Writes exactly one complete object on either way out, because the caller has an array open
// around it. The reader is one shared instance, so its fields must be read after the parse that
// fills them and before the next one.
bool checkChart(const fs::path& file, JsonWriter& out) {
    const std::string path = file.string();
    TjaReader& reader = *TjaReader::getInstance();
    std::vector<std::string> problems;
    std::vector<std::string> warnings;

    out.beginObject();
    out.key("path").string(path);
    // Read once: the header and every course come from the same lines.
    ChartFile chart;
    // The result of opening is not tested here; when parseHeader returns false below,
    // chart.failure() supplies the reason.
    chart.open(path);
    const int32_t encoding = getFileEncoding(chart.bytes());
    out.key("encoding").string(encodingName(encoding));
    if (encoding == TextEncoding::Utf16) problems.push_back(kUtf16Problem);
    if (!reader.parseHeader(path, chart)) {
        out.key("problems").beginArray().string(ChartFile::failureText(chart.failure())).endArray();
        out.key("ok").boolean(false);
        out.endObject();
        return false;
    }
    out.key("title").string(reader.title);
    out.key("subtitle").string(reader.subtitle);
    out.key("wave").string(reader.wave);
    std::error_code error;
    // With the error argument the test gives false for a path that cannot be examined instead of
    // throwing, which would cut off the whole report.
    const bool musicFound = !reader.wave.empty() && fs::is_regular_file(reader.wave, error);
    out.key("musicFound").boolean(musicFound);
    if (!musicFound)
        problems.push_back(reader.wave.empty() ? "no WAVE line" : "music file missing: " + reader.wave);

    out.key("courses").beginArray();
    int found = 0;
    bool failed = false;
    for (int32_t kind = 0; kind < CourseKind::Count; ++kind) {
        const bool parsed = reader.parseCourse(path, chart, kind);
        // A kind the chart does not contain is passed over without an entry, and the parse result
        // counts only for a course that was found.
        if (!reader.courseFound) continue;
        ++found;
        out.beginObject();
        out.key("kind").integer(kind);
        out.key("name").string(courseName(kind));
        out.key("level").integer(reader.course.level);
        out.key("notes").integer(reader.lanes[TjaReader::LaneN].hitNoteCount);
        out.key("parsed").boolean(parsed);
        // Has to run before the next parseCourse call, as it reads the lanes that this call
        // filled.
        for (const std::string& warning : courseWarnings(reader))
            warnings.push_back(std::string(courseName(kind)) + ": " + warning);
        // Only a warning: the level has no part in the result of the check.
        if (reader.course.level <= 0)
            warnings.push_back(std::string(courseName(kind)) +
                               ": no LEVEL (or LEVEL 0): song select does not list this course");
        if (!parsed) {
            // The loop goes on after a failed course, so one run reports the stopping line of
            // every course that fails.
            failed = true;
            out.key("stopLine").integer(reader.stopLineNumber);
            out.key("stopText").string(reader.stopLine);
            problems.push_back(std::string(courseName(kind)) + ": stopped at line " +
                               std::to_string(reader.stopLineNumber) + ": " + reader.stopLine);
        }
        out.endObject();
    }
    out.endArray();
    if (found == 0) problems.push_back("no course section closed by #END");

    // A missing music file is reported but is no parse failure.
    const bool ok = found > 0 && !failed && encoding != TextEncoding::Utf16;
    // Problems and warnings turn up while "courses" is still being written, so they are gathered
    // in vectors and written once that array is closed.
    out.key("problems").beginArray();
    for (const std::string& problem : problems) out.string(problem);
    out.endArray();
    out.key("warnings").beginArray();
    for (const std::string& warning : warnings) out.string(warning);
    out.endArray();
    out.key("ok").boolean(ok);
    out.endObject();
    return ok;
}
