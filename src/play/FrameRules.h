#pragma once
// The steps in which the two frame updates of a play differ. The update for negative scrolls
// (tk_scroll_minus on) walks records coming from either side and times crossings on the clock;
// the other one (`updateOld`) assumes every record comes from the right and times crossings on
// the screen offset. A play picks one when it starts.

#include <memory>

#include "chart/NoteBase.h"

class FrameRules {
  public:
    /// Half the visible band, in screen units.
    static constexpr double kBandEdge = 1280.0;

    /// The rules of tk_scroll_minus on or off, with the screen factor `d`.
    static std::unique_ptr<FrameRules> make(bool scrollMinus, double d);
    virtual ~FrameRules() = default;

    /// Screen offset from the judgement point of something at `time` ms moving at `speed`, at play time `at`.
    double offset(double time, double speed, double at) const { return (time - at) * speed * d_; }

    /// The walk over the lane: a record at offset `x` beyond the right edge.
    virtual bool beyondRight(double speed, double x) const = 0;
    /// A record still to come from beyond the left edge: passed over this frame.
    virtual bool beyondLeft(double speed, double x) const = 0;
    /// The record's offset crossed the judgement point between `prevX` and `x`.
    virtual bool crossed(double prevX, double x) const = 0;
    /// Whether `note` at offset `x` (body `length`) leaves the walk for good at play time `clock`,
    /// `badWindow` ms being the last moment a note can be hit.
    virtual bool retires(const NoteBase& note, double x, double length, double clock,
                         double badWindow) const = 0;
    /// Whether a retired record behind one that is still shown stays shown until its turn.
    virtual bool keepsRetiredShown() const = 0;
    /// Where a balloon at offset `x`, its end at `endX`, is shown: held at the point until its end.
    virtual double balloonOffset(double speed, double x, double endX) const = 0;
    /// Whether the moment `time` of a record moving at `speed` passed the point from `prevClock` to `clock`.
    virtual bool passed(double time, double speed, double prevClock, double clock) const = 0;
    /// Whether a long note from `time` to `endTime` is at the point at `clock` (for automatic play).
    virtual bool holding(double time, double endTime, double speed, double clock) const = 0;
    /// Whether `balloon` ends the one being hit (`current`, or none) this frame.
    virtual bool endsBalloon(const NoteBalloon& balloon, const NoteBalloon* current, double prevClock,
                             double clock) const = 0;
    /// Where automatic play's walk stops, and a hit's walk stops.
    virtual bool autoWalkEnds(const NoteBase& note, double clock) const = 0;
    virtual bool hitWalkEnds(const NoteBase& note, double clock) const = 0;
    /// Whether the drum sounds are limited to one per colour per frame.
    virtual bool limitsDrumSounds() const = 0;
    /// Whether the end of the play waits for the full-combo voice.
    virtual bool waitsForFullComboVoice() const = 0;

  protected:
    explicit FrameRules(double d) : d_(d) {}

  private:
    double d_;
};
