/*
 * Gives a list showing another's handles its own copy.
 */
#include <utility>

#include "chart/NoteBase.h"

void NoteList::takeOwnHandles() {
    // Non-const begin() would call back here without end.
    Handles copy(std::as_const(*this).begin(), std::as_const(*this).end());
    own_ = std::move(copy);
    shown_ = nullptr;
}
