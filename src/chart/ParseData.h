#pragma once
// The parse state of one lane (N, E or M) and the records it owns.

#include <cstdint>

#include "chart/NoteBase.h"

struct ParseData {
    float bpm = 0.0f;
    float scroll = 0.0f;
    float measure = 0.0f;  // beats per bar
    /// Time in ms of the next note character. Accumulated in double: summed in float, a long
    /// chart drifts by milliseconds.
    double time = 0.0;
    bool barlineOn = false;
    bool gogo = false;
    int32_t balloonIndex = 0;  // next entry of the course's balloon list
    bool branchPending = false;
    int32_t hitNoteCount = 0;  // records of kinds 1 to 4
    /// Each note character adds (beat step of its bar + 1); double for the same reason as `time`.
    double position = 0.0;
    bool scrollUsed = false;
    int32_t serial = 0;                 // next `index`
    NoteBase* lastSmallNote = nullptr;  // Don/Katsu of the preceding note character
    double lastSmallPosition = 0.0;     // `position` when `lastSmallNote` was created; unused while null
    NoteBase* openLongNote = nullptr;   // roll, balloon or potato not yet closed
    NoteList notes;                     // the lane's records in the order they were added

    /// Empties the list and sets every field to zero (the records belong to the reader's arena).
    void clear();
};
