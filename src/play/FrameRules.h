#pragma once
// The steps in which the two frame updates of a play differ. The update for negative scrolls
// (tk_scroll_minus on) walks records coming from either side and times crossings on the clock;
// the other one (`updateOld`) assumes every record comes from the right and times crossings on
// the screen offset. A play picks one when it starts; the walks are compiled for each, so the
// choice costs nothing per record.

#include <variant>

#include "chart/NoteBase.h"

/// Half the visible band, in screen units.
constexpr double kBandEdge = 1280.0;

/// Screen offset from the judgement point of something at `time` ms moving at `speed`, at play
/// time `at`, with `d` screen units per speed unit.
inline double screenOffset(double time, double speed, double at, double d) {
    return (time - at) * speed * d;
}

/// tk_scroll_minus on.
struct ScrollMinusRules {
    static constexpr double kWalkLimitMs = 8000.0;
    double d = 1.0;

    /// The walk over the lane: a record at offset `x` beyond the right edge.
    bool beyondRight(double speed, double x) const { return speed > 0 && x > kBandEdge; }
    /// A record still to come from beyond the left edge: passed over this frame.
    bool beyondLeft(double speed, double x) const { return speed < 0 && x < -kBandEdge; }
    /// The record's offset crossed the judgement point between `prevX` and `x`.
    bool crossed(double prevX, double x) const { return (x <= 0 && 0 < prevX) || (prevX <= 0 && 0 < x); }
    /// Whether `note` at offset `x` (body `length`) leaves the walk for good at play time
    /// `clock`, `badWindow` ms late being the last moment a note can be hit.
    bool retires(const NoteBase& note, double x, double length, double clock, double badWindow) const {
        const double speed = note.speed;
        if (NoteKind::isLongNote(note.kind))
            return (speed > 0 && x < -kBandEdge - length) || (speed < 0 && x > kBandEdge - length);
        return ((speed > 0 && x < -kBandEdge) || (speed < 0 && x > kBandEdge)) &&
               note.time - clock < -badWindow;
    }
    /// Whether a retired record behind one that is still shown stays shown until its turn.
    static constexpr bool kKeepsRetiredShown = true;
    /// Where a balloon at offset `x`, its end at `endX`, is shown: held at the point until its end.
    double balloonOffset(double speed, double x, double endX) const {
        if (speed > 0 && x < 0) return endX <= 0 ? endX : 0.0;
        if (speed < 0 && x > 0) return endX >= 0 ? endX : 0.0;
        return x;
    }
    /// Whether the moment `time` of a record moving at `speed` passed the point from `prevClock` to `clock`.
    bool passed(double time, double, double prevClock, double clock) const {
        return time - prevClock > 0 && 0 >= time - clock;
    }
    /// Whether a long note from `time` to `endTime` is at the point at `clock` (for automatic play).
    bool holding(double time, double endTime, double, double clock) const {
        return time <= clock && clock < endTime;
    }
    /// Whether `balloon` ends the one being hit (`current`, or none) this frame.
    bool endsBalloon(const NoteBalloon& balloon, const NoteBalloon* current, double prevClock,
                     double clock) const {
        return !balloon.removed && current && passed(balloon.endTime, balloon.speed, prevClock, clock);
    }
    /// Where automatic play's walk stops, and a hit's walk stops.
    bool autoWalkEnds(const NoteBase& note, double clock) const { return note.time - clock > kWalkLimitMs; }
    bool hitWalkEnds(const NoteBase& note, double clock) const { return note.time - clock > kWalkLimitMs; }
    /// Whether the drum sounds are limited to one per colour per frame.
    static constexpr bool kLimitsDrumSounds = true;
    /// Whether the end of the play waits for the full-combo voice.
    static constexpr bool kWaitsForFullComboVoice = true;
};

/// tk_scroll_minus off (`updateOld`); the same steps as above.
struct OldFrameRules {
    static constexpr double kHitWalkLimit = 1000.0;
    static constexpr double kRetireEdge = 300.0;
    double d = 1.0;

    double offset(double time, double speed, double at) const { return screenOffset(time, speed, at, d); }

    bool beyondRight(double, double x) const { return x > kBandEdge; }
    bool beyondLeft(double, double) const { return false; }
    bool crossed(double prevX, double x) const { return x <= 0 && 0 < prevX; }
    bool retires(const NoteBase&, double x, double length, double, double) const {
        return x < -kRetireEdge - length;
    }
    static constexpr bool kKeepsRetiredShown = false;
    double balloonOffset(double, double x, double endX) const {
        if (x < 0) return endX <= 0 ? endX : 0.0;
        return x;
    }
    bool passed(double time, double speed, double prevClock, double clock) const {
        return offset(time, speed, prevClock) > 0 && 0 >= offset(time, speed, clock);
    }
    bool holding(double time, double endTime, double speed, double clock) const {
        return offset(time, speed, clock) <= 0 && 0 < offset(endTime, speed, clock);
    }
    bool endsBalloon(const NoteBalloon& balloon, const NoteBalloon* current, double, double clock) const {
        // Only the balloon being hit ends; an earlier one that ended less than the retire
        // distance before must not keep ending the next one's display.
        return current == &balloon && offset(balloon.endTime, balloon.speed, clock) <= 0;
    }
    bool autoWalkEnds(const NoteBase& note, double clock) const {
        return offset(note.time, note.speed, clock) > kBandEdge;
    }
    bool hitWalkEnds(const NoteBase& note, double clock) const {
        return offset(note.time, note.speed, clock) > kHitWalkLimit;
    }
    static constexpr bool kLimitsDrumSounds = false;
    static constexpr bool kWaitsForFullComboVoice = false;
};

using FrameRules = std::variant<ScrollMinusRules, OldFrameRules>;

/// The rules of tk_scroll_minus on or off, with the screen factor `d`.
inline FrameRules makeFrameRules(bool scrollMinus, double d) {
    if (scrollMinus) return ScrollMinusRules{d};
    return OldFrameRules{d};
}
