#pragma once
// Shared set-up of the chart tests: a temporary folder for chart files, fresh settings and a
// fresh reader for every test, and Shift_JIS conversion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/TjaReader.h"
#include "settings/Config.h"
#include "support/TempDir.h"
#include "support/TextPlatform.h"

using test::TempDir;

class ChartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::installTextPlatform();
        Config::destroyInstance();
        TjaReader::destroyInstance();
        reader().seedRandom(1);
    }
    void TearDown() override {
        TjaReader::destroyInstance();
        Config::destroyInstance();
    }

    static TjaReader& reader() { return *TjaReader::getInstance(); }
    static Config& config() { return *Config::getInstance(); }

    /// Parses course oni of a chart made of `header` lines, "#START", `body` and "#END".
    bool parseBody(const std::string& body, const std::string& header = "BPM:120\n") {
        const std::string path = dir.write("chart.tja", header + "COURSE:Oni\n#START\n" + body + "\n#END\n");
        return reader().parseCourse(path, CourseKind::Oni);
    }

    /// The records of a lane without bar lines.
    static std::vector<const NoteBase*> notesOf(int lane = TjaReader::LaneN) {
        std::vector<const NoteBase*> notes;
        for (const NotePtr& note : reader().lanes[lane].notes) {
            if (note->kind != NoteKind::Barline) notes.push_back(note.get());
        }
        return notes;
    }

    /// All records of a lane.
    static std::vector<const NoteBase*> recordsOf(int lane = TjaReader::LaneN) {
        std::vector<const NoteBase*> records;
        for (const NotePtr& note : reader().lanes[lane].notes) records.push_back(note.get());
        return records;
    }

    TempDir dir;
};
