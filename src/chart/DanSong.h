#pragma once
// One song of a dan course: its own music and timeline (from the course's start values), score
// values and exams, and its records.

#include <cstdint>
#include <string>
#include <vector>

#include "chart/Exam.h"
#include "chart/NoteBase.h"

struct DanSong {
    std::string title;
    std::string subtitle;
    std::string genre;
    std::string wave;        // full path: chart directory + the WAVE field
    bool waveFound = false;  // the music file is there
    int32_t scoreInit = 0;
    int32_t scoreDiff = 0;
    int32_t level = 0;  // for display; 0 when not given
    int32_t kind = -1;  // course kind for display; -1 when not given
    /// Exams of this song alone ("EXAMn:" lines after its "#NEXTSONG").
    std::vector<Exam> exams;
    /// The song's records of lane N, in order, with its own last playable record marked.
    NoteList notes;
    int32_t hitNoteCount = 0;  // records of kinds 1 to 4
};
