#pragma once
// A big note judged great or good on its first hit, waiting 40 ms of play time for a second hit
// of its colour that doubles its score.

#include <cstdint>

#include "chart/NoteBase.h"
#include "play/DrumSide.h"
#include "play/Grade.h"

struct PendingBig {
    static constexpr double kWindowMs = 40.0;

    int32_t kind = 0;   ///< BigDon or BigKatsu; 0 while none waits
    double time = 0.0;  ///< play clock of the first hit
    Grade grade = Grade::Great;
    int32_t combo = 0;  ///< the combo after the first hit
    bool gogo = false;  ///< in gogo time at the first hit
    int32_t index = -1;

    bool waiting() const { return kind != 0; }
    /// Whether a hit on `side` is the second hit.
    bool takes(DrumSide side) const {
        return (kind == NoteKind::BigDon && isDon(side)) || (kind == NoteKind::BigKatsu && isKatsu(side));
    }
    /// Whether the second hit can no longer come at play time `clock`.
    bool expired(double clock) const { return waiting() && clock - time > kWindowMs; }
};
