#include "chart/ParseData.h"

void ParseData::clear() {
    // The list keeps its room: the next parse fills it again.
    NoteList kept = std::move(notes);
    kept.clear();
    *this = ParseData();
    notes = std::move(kept);
}
