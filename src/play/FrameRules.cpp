/*
 * Holds the two rule sets for a play's frame update behind one interface, and the factory that
 * picks between them. The first set handles records from either side and times moments on the
 * clock in ms. The second looks at records coming from the right and times moments by their screen
 * offset, so speed and the factor d enter its results.
 */
#include "play/FrameRules.h"

namespace {

constexpr double kWalkLimitMs = 8000.0;
constexpr double kOldHitWalkLimit = 1000.0;
constexpr double kOldRetireEdge = 300.0;

class ScrollMinusRules final : public FrameRules {
  public:
    explicit ScrollMinusRules(double d) : FrameRules(d) {}

    bool beyondRight(double speed, double x) const override { return speed > 0 && x > kBandEdge; }
    bool beyondLeft(double speed, double x) const override { return speed < 0 && x < -kBandEdge; }
    // The point itself counts as the left side, so landing on it is counted once: 5 to 0 crosses,
    // the following 0 to -5 does not.
    bool crossed(double prevX, double x) const override {
        return (x <= 0 && 0 < prevX) || (prevX <= 0 && 0 < x);
    }
    // A long note goes once its body has left too: with a length of 400 and positive speed, at x
    // below -1680. Other notes must also be past the bad window, since a fast one can leave the
    // band while it can still be hit.
    bool retires(const NoteBase& note, double x, double length, double clock,
                 double badWindow) const override {
        const double speed = note.speed;
        if (NoteKind::isLongNote(note.kind))
            return (speed > 0 && x < -kBandEdge - length) || (speed < 0 && x > kBandEdge - length);
        return ((speed > 0 && x < -kBandEdge) || (speed < 0 && x > kBandEdge)) &&
               note.time - clock < -badWindow;
    }
    bool keepsRetiredShown() const override { return true; }
    // With positive speed, x = -50 and endX = 200 give 0, the balloon waiting at the point; once
    // endX is -10 it moves on with its end, at -10.
    double balloonOffset(double speed, double x, double endX) const override {
        if (speed > 0 && x < 0) return endX <= 0 ? endX : 0.0;
        if (speed < 0 && x > 0) return endX >= 0 ? endX : 0.0;
        return x;
    }
    // True when prevClock < time <= clock. Frames that follow on from each other thus report a
    // moment once: 1000 passes in 990 to 1000, not in 1000 to 1010.
    bool passed(double time, double, double prevClock, double clock) const override {
        return time - prevClock > 0 && 0 >= time - clock;
    }
    bool holding(double time, double endTime, double, double clock) const override {
        return time <= clock && clock < endTime;
    }
    // The balloon whose end passes need not be the current one; it is enough that some balloon is
    // being hit.
    bool endsBalloon(const NoteBalloon& balloon, const NoteBalloon* current, double prevClock,
                     double clock) const override {
        return !balloon.removed && current && passed(balloon.endTime, balloon.speed, prevClock, clock);
    }
    bool autoWalkEnds(const NoteBase& note, double clock) const override {
        return note.time - clock > kWalkLimitMs;
    }
    bool hitWalkEnds(const NoteBase& note, double clock) const override {
        return note.time - clock > kWalkLimitMs;
    }
    bool limitsDrumSounds() const override { return true; }
    bool waitsForFullComboVoice() const override { return true; }
};

class OldFrameRules final : public FrameRules {
  public:
    explicit OldFrameRules(double d) : FrameRules(d) {}

    bool beyondRight(double, double x) const override { return x > kBandEdge; }
    bool beyondLeft(double, double) const override { return false; }
    bool crossed(double prevX, double x) const override { return x <= 0 && 0 < prevX; }
    // The same edge serves all kinds: a body of 200 retires at x below -500.
    bool retires(const NoteBase&, double x, double length, double, double) const override {
        return x < -kOldRetireEdge - length;
    }
    bool keepsRetiredShown() const override { return false; }
    double balloonOffset(double, double x, double endX) const override {
        if (x < 0) return endX <= 0 ? endX : 0.0;
        return x;
    }
    // Needs a positive speed: at speed 0 the offset stays 0, and at a negative one it grows with
    // the clock, so neither goes from above 0 to 0 or less.
    bool passed(double time, double speed, double prevClock, double clock) const override {
        return offset(time, speed, prevClock) > 0 && 0 >= offset(time, speed, clock);
    }
    bool holding(double time, double endTime, double speed, double clock) const override {
        return offset(time, speed, clock) <= 0 && 0 < offset(endTime, speed, clock);
    }
    bool endsBalloon(const NoteBalloon& balloon, const NoteBalloon* current, double,
                     double clock) const override {
        // Only the balloon being hit ends; an earlier one that ended less than the retire
        // distance before must not keep ending the next one's display.
        return current == &balloon && offset(balloon.endTime, balloon.speed, clock) <= 0;
    }
    // The limit is a distance here, so how far ahead in time the walk looks shrinks as the note's
    // speed grows.
    bool autoWalkEnds(const NoteBase& note, double clock) const override {
        return offset(note.time, note.speed, clock) > kBandEdge;
    }
    bool hitWalkEnds(const NoteBase& note, double clock) const override {
        return offset(note.time, note.speed, clock) > kOldHitWalkLimit;
    }
    bool limitsDrumSounds() const override { return false; }
    bool waitsForFullComboVoice() const override { return false; }
};

}  // namespace

std::unique_ptr<FrameRules> FrameRules::make(bool scrollMinus, double d) {
    if (scrollMinus) return std::make_unique<ScrollMinusRules>(d);
    return std::make_unique<OldFrameRules>(d);
}
