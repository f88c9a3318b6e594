#pragma once
// JSON forms of the chart reader's results, shared by the subcommands.

#include <cstdint>
#include <optional>
#include <string>

#include "JsonWriter.h"
#include "chart/NoteBase.h"
#include "chart/Tja.h"

/// Members "title", "subtitle", "wave", "bpm", "offset", "demoStart", "songVol", "seVol" of the
/// open object.
void writeHeaderFields(JsonWriter& out, const Tja& header);
/// {"kind", "level", "scoreInit", "scoreDiff", "balloons"}.
void writeCourse(JsonWriter& out, const CourseInfo& course);
/// One record with the fields of its kind.
void writeRecord(JsonWriter& out, const NoteBase& note);

/// A course kind given as a number 0 to 5 or as a name ("easy" … "tower").
std::optional<int32_t> parseCourseKind(const std::string& text);
/// "easy" … "tower" for 0 to 5.
const char* courseName(int32_t kind);
