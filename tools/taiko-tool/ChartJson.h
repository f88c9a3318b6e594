#pragma once
// JSON forms of the chart reader's results, shared by the subcommands.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "JsonWriter.h"
#include "chart/NoteBase.h"
#include "chart/Tja.h"
#include "chart/TjaReader.h"

/// Members "title", "subtitle", "wave", "bpm", "offset", "demoStart", "songVol", "seVol" of the
/// open object.
void writeHeaderFields(JsonWriter& out, const Tja& header);
/// {"kind", "level", "scoreInit", "scoreDiff", "balloons", "exams", "songCount"}.
void writeCourse(JsonWriter& out, const CourseInfo& course);
/// {"number", "type", "red", "gold", "range"}.
void writeExam(JsonWriter& out, const Exam& exam);
/// The songs of a dan course: texts, music, score values, exams, counts and records.
void writeDanSongs(JsonWriter& out, const std::vector<DanSong>& songs);
/// One record with the fields of its kind.
void writeRecord(JsonWriter& out, const NoteBase& note);

/// A course kind given as a number 0 to 6 or as a name ("easy" … "dan", any letter case).
std::optional<int32_t> parseCourseKind(const std::string& text);
/// What makes a chart unusable: "PATH: " and why it could not be read, or that it is UTF-16
/// (`bytes` are the file's); empty when neither.
std::string chartReadProblem(const std::string& path, const TjaReader& reader, const std::string& bytes);
inline constexpr const char* kUtf16Problem = "UTF-16 is not supported: save it as UTF-8 or Shift_JIS";

/// "easy" … "dan" for 0 to 6.
const char* courseName(int32_t kind);
