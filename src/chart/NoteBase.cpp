/*
 * Deletes a record as the type its kind stands for; without a virtual destructor, deleting a
 * derived record through a NoteBase pointer would be undefined.
 */
#include "chart/NoteBase.h"

void NoteDeleter::operator()(NoteBase* note) const {
    if (!note) return;
    switch (note->kind) {
        case NoteKind::Barline:
            delete static_cast<NoteBarline*>(note);
            break;
        case NoteKind::Yellow:
        case NoteKind::BigYellow:
            delete static_cast<NoteYellow*>(note);
            break;
        case NoteKind::Balloon:
        case NoteKind::Potato:
            delete static_cast<NoteBalloon*>(note);
            break;
        case NoteKind::BranchStart:
            delete static_cast<NoteBranchStart*>(note);
            break;
        // Kinds without their own struct, such as Don or RollEnd.
        default:
            delete note;
            break;
    }
}
