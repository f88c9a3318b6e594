/*
 * Turns the chart reader's results into JSON and holds the course names and read-error texts that
 * the subcommands share. Each writer appends to the JsonWriter it is given, so the output depends
 * on call order: a caller opens the surrounding object or array and sets the key first. The song
 * writer nests the exam and record writers, so exams and records look the same wherever they
 * appear. Course names come from one table, used in one direction to print a kind and in the other
 * to parse an argument.
 */
#include "ChartJson.h"

#include <string_view>

#include "chart/Encoding.h"
#include "text/AsciiText.h"

namespace {
// Indexed by course kind, so the order is fixed and there must be a name for each kind below
// CourseKind::Count.
constexpr const char* kCourseNames[] = {"easy", "normal", "hard", "oni", "edit", "tower", "dan"};
}

void writeHeaderFields(JsonWriter& out, const Tja& header) {
    out.key("title").string(header.title);
    out.key("subtitle").string(header.subtitle);
    out.key("wave").string(header.wave);
    out.key("bpm").number(header.bpm);
    out.key("offset").number(header.offset);
    out.key("demoStart").number(header.demoStart);
    out.key("songVol").integer(header.songVol);
    out.key("seVol").integer(header.seVol);
}

void writeCourse(JsonWriter& out, const CourseInfo& course) {
    out.beginObject();
    out.key("kind").integer(course.kind);
    out.key("level").integer(course.level);
    out.key("scoreInit").integer(course.scoreInit);
    out.key("scoreDiff").integer(course.scoreDiff);
    out.key("balloons").beginArray();
    for (int32_t hits : course.balloons) out.integer(hits);
    out.endArray();
    out.key("exams").beginArray();
    for (const Exam& exam : course.exams) writeExam(out, exam);
    out.endArray();
    out.key("songCount").integer(course.songCount);
    out.endObject();
}

// Type and range go out as names rather than numbers, so the output does not depend on the enum
// values.
void writeExam(JsonWriter& out, const Exam& exam) {
    out.beginObject();
    out.key("number").integer(exam.number);
    out.key("type").string(examTypeName(exam.type));
    out.key("red").number(exam.red);
    out.key("gold").number(exam.gold);
    out.key("range").string(examRangeName(exam.range));
    out.endObject();
}

void writeDanSongs(JsonWriter& out, const std::vector<DanSong>& songs) {
    out.beginArray();
    for (const DanSong& song : songs) {
        out.beginObject();
        out.key("title").string(song.title);
        out.key("subtitle").string(song.subtitle);
        out.key("genre").string(song.genre);
        out.key("wave").string(song.wave);
        out.key("musicFound").boolean(song.waveFound);
        out.key("scoreInit").integer(song.scoreInit);
        out.key("scoreDiff").integer(song.scoreDiff);
        out.key("level").integer(song.level);
        out.key("kind").integer(song.kind);
        out.key("exams").beginArray();
        for (const Exam& exam : song.exams) writeExam(out, exam);
        out.endArray();
        out.key("hitNoteCount").integer(song.hitNoteCount);
        out.key("records").beginArray();
        for (const NotePtr& note : song.notes) writeRecord(out, *note);
        out.endArray();
        out.endObject();
    }
    out.endArray();
}

// The fields common to all records come first, then those that belong to the kind.
void writeRecord(JsonWriter& out, const NoteBase& note) {
    out.beginObject();
    out.key("index").integer(note.index);
    out.key("kind").integer(note.kind);
    out.key("time").number(note.time);
    out.key("gap").number(note.gap);
    out.key("speed").number(note.speed);
    out.key("bpm").number(note.bpm);
    out.key("gogo").boolean(note.gogo);
    out.key("removed").boolean(note.removed);
    out.key("last").boolean(note.last);
    out.key("passed").boolean(note.passed);
    // The kind alone selects the cast, with no check at run time, so a record's kind must agree
    // with the class it was created as.
    switch (note.kind) {
        case NoteKind::Barline:
            out.key("branch").boolean(static_cast<const NoteBarline&>(note).branch);
            break;
        case NoteKind::Yellow:
        case NoteKind::BigYellow:
            out.key("endTime").number(static_cast<const NoteYellow&>(note).endTime);
            break;
        case NoteKind::Balloon:
        case NoteKind::Potato: {
            const auto& balloon = static_cast<const NoteBalloon&>(note);
            out.key("endTime").number(balloon.endTime);
            out.key("hitCount").integer(balloon.hitCount);
            out.key("bonusTime").number(balloon.bonusTime);
            break;
        }
        case NoteKind::BranchStart: {
            const auto& branch = static_cast<const NoteBranchStart&>(note);
            // The condition is a single char with no terminator after it, so it is passed as a
            // view of length 1.
            out.key("condition").string(std::string_view(&branch.condition, 1));
            out.key("threshold1").number(branch.threshold1);
            out.key("threshold2").number(branch.threshold2);
            break;
        }
        // Other kinds have only the common fields.
        default:
            break;
    }
    out.endObject();
}

// "ONI" is lowered to "oni" and gives 3, as does "3". The digits are compared as text, so "03" or
// " 3" matches nothing and gives an empty result.
std::optional<int32_t> parseCourseKind(const std::string& text) {
    const std::string name = toLowerAscii(text);
    for (int32_t kind = 0; kind < CourseKind::Count; ++kind) {
        if (name == kCourseNames[kind] || name == std::to_string(kind)) return kind;
    }
    return std::nullopt;
}

std::string chartReadProblem(const std::string& path, const TjaReader& reader, const std::string& bytes) {
    // The read failure is tested first, because the bytes can tell the encoding only if the file
    // was read.
    if (reader.readFailure != engine::ReadFailure::None)
        return path + ": " + ChartFile::failureText(reader.readFailure);
    if (getEncoding(bytes) == TextEncoding::Utf16) return path + ": " + kUtf16Problem;
    return {};
}

const char* courseName(int32_t kind) {
    // The range test lets a caller pass an unchecked kind: -1 gives "unknown".
    return kind >= 0 && kind < CourseKind::Count ? kCourseNames[kind] : "unknown";
}
