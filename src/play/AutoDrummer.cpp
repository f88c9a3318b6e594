/*
 * Turns notes into drum hits passed to a callback; single notes and rolls share one hand counter,
 * so the alternation runs on from one to the other, while big notes leave it as it is.
 */
#include "play/AutoDrummer.h"

#include "chart/NoteBase.h"

DrumSide AutoDrummer::nextHand(bool don) {
    const bool right = hand_++ % 2 == 0;
    if (don) return right ? DrumSide::DonRight : DrumSide::DonLeft;
    return right ? DrumSide::KatsuRight : DrumSide::KatsuLeft;
}

void AutoDrummer::strike(int32_t kind, const Hit& hit) {
    switch (kind) {
        case NoteKind::Don:
            hit(nextHand(true));
            break;
        case NoteKind::Katsu:
            hit(nextHand(false));
            break;
        case NoteKind::BigDon:
            hit(DrumSide::DonLeft);
            hit(DrumSide::DonRight);
            break;
        default:
            hit(DrumSide::KatsuLeft);
            hit(DrumSide::KatsuRight);
            break;
    }
    lastKind_ = kind;
}

void AutoDrummer::roll(int32_t kind, double dt, const Hit& hit) {
    // A new long note is hit at once; the same kind goes on at the roll's pace.
    if (kind == lastKind_)
        rollTimer_ += dt;
    else
        rollTimer_ = kRollInterval;
    // The tolerance lets four frames of 1/60 s fill an interval despite rounding. Time left over
    // is kept, so uneven frames do not slow the pace.
    if (rollTimer_ >= kRollInterval - 1e-9) {
        hit(nextHand(true));
        rollTimer_ -= kRollInterval;
    }
    lastKind_ = kind;
}
