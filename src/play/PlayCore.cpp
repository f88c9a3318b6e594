/*
 * Steps one play by moving the clock first, then walking the records from the cursor, and lastly
 * letting automatic play strike at the new time. Player hits arrive between frames through
 * touch(), which judges against the clock of the last frame. Records are never taken out of the
 * list: a hit or retired one is only flagged, and the cursor moves past it once it has left the
 * lane. The old flag carried through the methods picks the variant: old compares mostly distances
 * on the lane, the other mostly times and also handles negative scrolls.
 */
#include "play/PlayCore.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBigWindowMs = 40.0;
constexpr double kAutoRollInterval = 1.0 / 15.0;
constexpr double kWalkLimitMs = 8000.0;
constexpr double kOldWalkLimit = 1000.0;
constexpr double kOldRetireEdge = 300.0;
constexpr double kRollNumberLinger = 1.0;

bool isDon(int32_t kind) {
    return kind == NoteKind::Don || kind == NoteKind::BigDon;
}
bool isKatsu(int32_t kind) {
    return kind == NoteKind::Katsu || kind == NoteKind::BigKatsu;
}
bool isRoll(int32_t kind) {
    return kind == NoteKind::Yellow || kind == NoteKind::BigYellow;
}
bool isBalloon(int32_t kind) {
    return kind == NoteKind::Balloon || kind == NoteKind::Potato;
}
bool isDonSide(int side) {
    return side == 1 || side == 2;
}
bool isKatsuSide(int side) {
    return side == 3 || side == 4;
}
// The cast is unchecked, so callers must know that the record is a long note.
double endTimeOf(const NoteBase& note) {
    return static_cast<const NoteYellow&>(note).endTime;
}

}  // namespace

void PlayCore::startPlay(NoteList* notes, const PlaySettings& settings, const PlayCourse& course) {
    notes_ = notes;
    settings_ = settings;
    course_ = course;
    frameCount_ = 0;
    if (settings_.autoPlay) {
        // An automatic hit comes in the frame that crosses the record, late by less than that
        // frame's step. Windows this wide keep it great even when a frame takes 150 ms.
        greatWindow = 200;
        goodWindow = 210;
        badWindow = 220;
    } else {
        greatWindow = settings_.judge[0];
        goodWindow = settings_.judge[1];
        badWindow = settings_.judge[2];
    }
    currentBpm = course_.bpm;
    score.setCourse(course_.scoreInit, course_.scoreDiff);
    gauge.calcGaugePoint(course_.kind, course_.level, course_.hitNoteCount);
    // The callbacks capture this core, so they are valid only as long as it lives; copying a core
    // is deleted.
    score.onGain = [this](int32_t points) { tell([&](PlayObserver& o) { o.onScoreGain(points); }); };
    score.onTotal = [this](int32_t oldTotal, int32_t newTotal) {
        tell([&](PlayObserver& o) { o.onScoreTotal(oldTotal, newTotal); });
    };
}

void PlayCore::addObserver(PlayObserver* observer) {
    // Null and duplicates are ignored. The list must not change from inside a callback, because
    // tell() is iterating over it.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void PlayCore::removeObserver(PlayObserver* observer) {
    std::erase(observers_, observer);
}

int32_t PlayCore::crown() const {
    int32_t crown = 1;
    // The tests run from lowest to highest and a later one wins, so a full combo outranks a full
    // gauge.
    if (gauge.isClear()) crown = 2;
    if (gauge.value >= 100.f) crown = 3;
    // A course with nothing to hit (its body did not parse) is played, not a full combo.
    if (gauge.counts[2] == 0 && course_.hitNoteCount > 0) crown = 4;
    return crown;
}

double PlayCore::lengthOf(const NoteBase& note) const {
    if (!NoteKind::isLongNote(note.kind)) return 0.0;
    // A 1000 ms roll at speed 1 with d at 0.5 is 500 units long; a negative speed gives a negative
    // length.
    return (endTimeOf(note) - static_cast<double>(note.time)) * note.speed * settings_.d;
}

double PlayCore::endOffsetOf(const NoteBase& note, double at) const {
    return (endTimeOf(note) - at) * note.speed * settings_.d;
}

void PlayCore::update(double dt, double wallMs, bool visible) {
    frame(dt, wallMs, visible, false);
}

void PlayCore::updateOld(double dt, double wallMs, bool visible) {
    frame(dt, wallMs, visible, true);
}

void PlayCore::frame(double dt, double wallMs, bool visible, bool old) {
    ++frameCount_;
    // Kept from before the clock moves, because crossings are found by comparing both times.
    const double prevClock = clock;
    score.update(dt);
    // A roll's number lingers for a second after its roll ended; a later roll then starts anew.
    if (rollNumberShown && rollNumberTimer > 0.0 && (rollNumberTimer -= dt) <= 0.0) rollNumberShown = false;
    if (homePressed && state == Playing) exitTo(Exit::Home);
    if (visibleFrames <= 1 && visible) {
        // The first visible frame only counts. The second builds, before the clock moves, so a
        // failed build halts the play in that same frame.
        if (visibleFrames == 1 && !buildScreen()) state = Halted;
        ++visibleFrames;
    }
    noteAnimTimer += dt;
    // The clock has not moved yet here. With even 16.7 ms steps the wait reads 0, 16.7, 33.3 and
    // then 50, so the single score is given in the fourth frame after the hit.
    if (pendingBig != 0 && clock - pendingBigTime > kBigWindowMs) resolveBig(false);

    if (state == Waiting) {
        if (visible) startClock();
    } else if (state == Playing) {
        advanceClock(dt, wallMs, prevClock);
        // Once the play has been handed to the results, the lane is not walked again.
        if (!endCheck(dt)) scan(prevClock, old);
    }

    if (finished && state != Leaving) {
        // The voice starts in the one frame whose step passes the delay: with 500 ms, a timer
        // going from 0.49 to 0.51 s triggers it and later frames do not.
        const double before = finishTimer;
        finishTimer += dt;
        const double at = settings_.fullComboVoiceDelay * 0.001;
        if (gauge.counts[2] == 0 && settings_.fullComboVoice && finishTimer > at && at >= before)
            playFullComboVoice(!old);
    }
    if (settings_.autoPlay && !finished) autoPlay(dt, prevClock, old);
}

void PlayCore::startClock() {
    if (notes_ && !notes_->empty()) {
        const NoteBase& first = *notes_->front();
        // A first record that does not move ("#SCROLL 0", a theme without a lane width) needs no
        // lead-in; dividing by its zero speed would start the clock at minus infinity.
        const double travel = settings_.d * first.speed;
        // Starts the first record 1440 units away, beyond the 1280 band edge. At 0.4 units per ms
        // that takes 3600 ms, so a record at 1000 ms gives −2600.
        const double t0 = travel > 0 ? first.time - 1440.0 / travel : 0.0;
        clock = std::min(t0, -2000.0);
        // A positive offset puts the music's start before zero, so the lead-in moves back by the
        // same amount and the clock still begins ahead of it.
        if (settings_.scoreOffset > 0) clock -= settings_.scoreOffset * 1000.0;
    }
    state = Playing;
}

void PlayCore::advanceClock(double dt, double wallMs, double prevClock) {
    if (!isPlay()) {
        clock += dt * 1000.0;
        const double start = -settings_.scoreOffset * 1000.0;
        // The clock runs on frame time until it crosses the music's start, then snaps to that
        // point so both begin together. When the music has ended, prevClock lies past the start,
        // so it is not started again.
        if (prevClock < start && start <= clock) {
            startMusic();
            clock = start;
            clockResidue = 0.0;
            lastWallTime = wallMs;
        }
        return;
    }
    // The clock takes a nominal frame plus an eighth of its lag behind wall time and carries the
    // rest over, which smooths uneven frames. A frame of 24.67 ms leaves 8 ms: 1 is added now and
    // 7 stay in the residue.
    const double diff = wallMs - lastWallTime - kFrameMs + clockResidue;
    double step;
    // A gap above two seconds is made up at once; easing it in would leave the notes out of step
    // with the music for many frames.
    if (diff > 2000.0) {
        step = diff;
        clockResidue = 0.0;
    } else {
        step = diff * 0.125;
        clockResidue = diff - step;
    }
    clock += step + kFrameMs;
    lastWallTime = wallMs;
}

bool PlayCore::endCheck(double dt) {
    // The end is reached when there are no records, when the cursor has passed the last one, or
    // five seconds after the last record finished, even if something still holds the cursor.
    const bool atEnd = !notes_ || cursor >= static_cast<int32_t>(notes_->size()) || finishTimer > 5.0;
    if (!atEnd) return false;
    endTimer += dt;
    // Needs over three seconds at the end, and waits for the music and the full-combo voice
    // however long they last.
    if (isPlay() || isFullComboPlay() || endTimer <= 3.0) return false;
    exitTo(Exit::Result);
    return true;
}

void PlayCore::exitTo(Exit exit) {
    state = Leaving;
    leave(exit);
}

void PlayCore::backKey() {
    if (state == Leaving) return;
    // A halted play has no built screen, so it leaves by its own exit.
    exitTo(state == Halted ? Exit::Oversize : Exit::Back);
}

void PlayCore::crossing(const NoteBase& note) {
    currentBpm = note.bpm;
    tell([&](PlayObserver& o) { o.onTempo(note.bpm); });
    // Observers hear of gogo only when it changes, not for each record inside a gogo section.
    if (gogoOn && !note.gogo) setGogo(false);
    if (!gogoOn && note.gogo) setGogo(true);
}

void PlayCore::setGogo(bool on) {
    gogoOn = on;
    tell([&](PlayObserver& o) { o.onGogo(on); });
}

void PlayCore::scan(double prevClock, bool old) {
    if (!notes_) return;
    // Set once a record must stay. The cursor may only pass an unbroken run of retired records
    // from the front, so later ones then have to wait.
    bool keep = false;
    const int32_t count = static_cast<int32_t>(notes_->size());
    for (int32_t i = cursor; i < count; ++i) {
        NoteBase& note = *(*notes_)[i];
        const double speed = note.speed;
        const double x = offsetOf(note, clock);
        // Records beyond the right edge: none later can be nearer unless scrolls change.
        if ((old || speed > 0) && x > kBandEdge) {
            if (!course_.scrollUsed) break;
            continue;
        }
        if (!old && speed < 0 && x < -kBandEdge) continue;

        const double prevX = offsetOf(note, prevClock);
        // Without old, a record moving to the right crosses the judgement point too; old counts
        // only movement from right to left.
        if ((x <= 0 && 0 < prevX) || (!old && prevX <= 0 && 0 < x)) crossing(note);

        const bool isLong = NoteKind::isLongNote(note.kind);
        const double length = lengthOf(note);
        bool retire;
        if (old) {
            // The length is added so that the tail has to pass the edge: a roll of 500 units
            // retires beyond −800.
            retire = x < -kOldRetireEdge - length;
        } else if (isLong) {
            // For a negative speed the length is negative too, so subtracting it moves the limit
            // further right by the body's size.
            retire = (speed > 0 && x < -kBandEdge - length) || (speed < 0 && x > kBandEdge - length);
        } else {
            // Leaving the band is not enough for a note. At 10 units per ms it is past −1280 after
            // 128 ms, while a bad window of 210 ms would still accept a hit.
            retire = ((speed > 0 && x < -kBandEdge) || (speed < 0 && x > kBandEdge)) &&
                     note.time - clock < -badWindow;
        }

        bool show = !retire;
        if (retire && !keep) {
            ++cursor;
            // A record that was hit earlier has already been reported, so only the cursor moves
            // on.
            if (!note.removed) {
                if (NoteKind::isHitNote(note.kind)) passNote(i);
                tell([&](PlayObserver& o) { o.onNoteRetired(i); });
                removeNote(note);
            }
        } else if (retire && !old) {
            show = true;  // a record behind one still shown waits its turn, shown
        }

        if (show) {
            if (note.removed) {
                // A hit record not yet at its retire point still holds the cursor.
                keep = true;
            } else {
                const bool past = (speed > 0 && x < 0) || (speed < 0 && x > 0);
                // Fires in the one frame where the lateness reaches the bad window, from which
                // point touch() no longer accepts the note. With 210 ms, a step from 200 to 217
                // late is a miss.
                if (NoteKind::isHitNote(note.kind) && past && clock - note.time >= badWindow &&
                    prevClock - note.time < badWindow)
                    passNote(i);
                double shown = x;
                if (isBalloon(note.kind)) {
                    // A balloon waits at the judgement point until its end time and then moves off
                    // with its end. With x at −200 and the end at 300 it is shown at 0; with the
                    // end at −50 it is shown at −50.
                    const double endX = endOffsetOf(note, clock);
                    if ((old || speed > 0) && x < 0)
                        shown = endX <= 0 ? endX : 0.0;
                    else if (!old && speed < 0 && x > 0)
                        shown = endX >= 0 ? endX : 0.0;
                }
                int frame = 0;
                // From combo 50 the notes bounce, one frame per beat. At 120 BPM a beat is 0.5 s:
                // a timer of 0.7 gives frame 1, and 1.1 wraps to 0.1 and frame 0.
                if (combo.count > 49) {
                    const double beat = 60.0 / currentBpm;
                    if (beat > 0) {
                        frame = static_cast<int>(noteAnimTimer / beat);
                        if (frame > 1) {
                            noteAnimTimer -= 2 * beat;
                            frame = 0;
                        }
                    }
                }
                tell([&](PlayObserver& o) { o.onNoteShown(i, note, shown, length, frame); });
                keep = true;
            }
        }

        // Long-note ends, for records shown, retired or found removed.
        if (isBalloon(note.kind)) {
            const NoteBalloon* balloon = static_cast<const NoteBalloon*>(&note);
            if (old) {
                // Only the balloon being hit ends; an earlier one that ended less than the retire
                // distance before must not keep ending the next one's display.
                if (currentBalloon == balloon && endOffsetOf(note, clock) <= 0) endBalloon();
            } else if (!note.removed && currentBalloon && endTimeOf(note) - prevClock > 0 &&
                       0 >= endTimeOf(note) - clock) {
                endBalloon();
            }
        } else if (isRoll(note.kind)) {
            const bool ended = old ? (endOffsetOf(note, prevClock) > 0 && 0 >= endOffsetOf(note, clock))
                                   : (endTimeOf(note) - prevClock > 0 && 0 >= endTimeOf(note) - clock);
            if (ended) {
                if (rollNumberShown) rollNumberTimer = kRollNumberLinger;
                tell([&](PlayObserver& o) { o.onRollEnd(i); });
            }
        }
    }
}

void PlayCore::autoPlay(double dt, double prevClock, bool old) {
    if (!notes_) return;
    const int32_t count = static_cast<int32_t>(notes_->size());
    for (int32_t i = cursor; i < count; ++i) {
        const NoteBase& note = *(*notes_)[i];
        if (note.removed) continue;
        const double x = offsetOf(note, clock);
        // The walk stops at the first record too far ahead, so it relies on the list's order.
        if (old ? x > kBandEdge : note.time - clock > kWalkLimitMs) break;
        if (NoteKind::isHitNote(note.kind)) {
            const bool crossed = old ? (x <= 0 && 0 < offsetOf(note, prevClock))
                                     : (prevClock < note.time && note.time <= clock);
            if (!crossed) continue;
            switch (note.kind) {
                case NoteKind::Don:
                    // Single notes and rolls share the hand counter, so the hands keep alternating
                    // from one to the other.
                    onTaikoTouch(autoHand % 2 == 0 ? 2 : 1);
                    ++autoHand;
                    break;
                case NoteKind::Katsu:
                    onTaikoTouch(autoHand % 2 == 0 ? 4 : 3);
                    ++autoHand;
                    break;
                case NoteKind::BigDon:
                    // The first stroke judges the note and leaves it pending; the second meets
                    // that pending note in touch() and earns the doubled score.
                    onTaikoTouch(1);
                    onTaikoTouch(2);
                    break;
                default:
                    onTaikoTouch(3);
                    onTaikoTouch(4);
                    break;
            }
            autoLastKind = note.kind;
        } else if (NoteKind::isLongNote(note.kind)) {
            const bool active = old ? (x <= 0 && 0 < endOffsetOf(note, clock))
                                    : (note.time <= clock && clock < endTimeOf(note));
            if (!active) continue;
            // The first frame on a new kind fills the timer so that a stroke falls at once. After
            // that, 15 strokes a second means every fourth frame at 60 frames a second.
            if (note.kind == autoLastKind)
                autoRollTimer += dt;
            else
                autoRollTimer = kAutoRollInterval;
            // The tolerance absorbs rounding, since four steps of 1/60 may add up to slightly less
            // than 1/15.
            if (autoRollTimer >= kAutoRollInterval - 1e-9) {
                onTaikoTouch(autoHand % 2 == 0 ? 2 : 1);
                autoRollTimer -= kAutoRollInterval;
                ++autoHand;
            }
            autoLastKind = note.kind;
        }
    }
}

void PlayCore::onTaikoTouch(int side) {
    touch(side, !settings_.scrollMinus);
}

void PlayCore::onTaikoTouchOld(int side) {
    touch(side, true);
}

void PlayCore::touch(int side, bool old) {
    // The second stroke of a big note is used up here: it makes no sound and judges no other
    // record. Either side of the colour counts, including the one struck first.
    if ((pendingBig == NoteKind::BigDon && isDonSide(side)) ||
        (pendingBig == NoteKind::BigKatsu && isKatsuSide(side))) {
        resolveBig(true);
        return;
    }
    bool sound = false;
    if (settings_.taikoSound && side >= 1 && side <= 4) {
        const int32_t bit = isDonSide(side) ? 1 : 2;
        if (old) {
            // The old variant sounds for each hit. The other allows one sound per colour and
            // engine frame: sides 1 and 2 together sound once, sides 1 and 3 both sound.
            sound = true;
        } else if (soundFrame == engineFrame()) {
            sound = (soundMask & bit) == 0;
            soundMask |= bit;
        } else {
            soundFrame = engineFrame();
            soundMask = bit;
            sound = true;
        }
    }
    tell([&](PlayObserver& o) { o.onDrum(side, sound); });

    HitTarget target = HitTarget::None;
    const int32_t count = notes_ ? static_cast<int32_t>(notes_->size()) : 0;
    for (int32_t i = cursor; i < count && target == HitTarget::None; ++i) {
        NoteBase& note = *(*notes_)[i];
        if (old ? offsetOf(note, clock) > kOldWalkLimit : note.time - clock > kWalkLimitMs) break;
        if (note.removed) continue;
        const double err = std::abs(note.time - clock);
        const bool don = isDon(note.kind);
        if (don || isKatsu(note.kind)) {
            // The wrong colour costs nothing; the search goes on to later records.
            if (don ? !isDonSide(side) : !isKatsuSide(side)) continue;
            int m = 0;
            if (err < greatWindow) {
                m = 3;
            } else if (err < goodWindow) {
                m = 2;
            } else if (err < badWindow) {
                // A later note of the same colour within the good window is judged instead.
                if (i + 1 < count) {
                    const NoteBase& next = *(*notes_)[i + 1];
                    // With windows 150 and 210, notes at 1000 and 1250 and a hit at 1180, the
                    // first is 180 off and the next only 70. The hit goes to the next as good, and
                    // the first is left to be missed.
                    if (!next.removed && (don ? isDon(next.kind) : isKatsu(next.kind)) &&
                        std::abs(next.time - clock) < goodWindow)
                        continue;
                }
                m = 1;
            } else {
                continue;
            }
            grade(i, m);
            target = HitTarget::Note;
        } else if (NoteKind::isLongNote(note.kind)) {
            if (!(note.time <= clock && clock <= endTimeOf(note))) continue;
            if (isRoll(note.kind)) {
                touchYellowNote(i, side);
                // A roll takes any side. A balloon or potato takes only a don side, and a katsu
                // stroke searches on past it.
                target = HitTarget::Roll;
            } else if (isDonSide(side)) {
                note.kind == NoteKind::Balloon ? touchBalloonNote(i) : touchPotatoNote(i);
                target = HitTarget::Balloon;
            }
        }
    }
    // Reported even when nothing was hit, with the target None.
    tell([&](PlayObserver& o) { o.onLaneFlash(side, target); });
}

void PlayCore::grade(int32_t index, int m) {
    NoteBase& note = *(*notes_)[index];
    Judgement j;
    j.index = index;
    j.note = &note;
    j.grade = m;
    j.big = (note.kind == NoteKind::BigDon || note.kind == NoteKind::BigKatsu) && m >= 2;
    j.prevCombo = combo.count;
    j.clock = clock;
    if (m == 1)
        combo.reset();
    else
        combo.increment();
    j.combo = combo.count;
    j.gaugeBefore = gauge.value;
    // Grades rise from 1 (bad) to 3 (great) while the gauge and score count from 0 for great,
    // hence 3 − m.
    gauge.addPoint(3 - m);
    j.gaugeAfter = gauge.value;
    // A big note's points wait until it is known whether a second stroke follows. A bad hit scores
    // nothing.
    if (m >= 2 && !j.big) score.addScore(3 - m, j.combo, false, gogoOn);
    tell([&](PlayObserver& o) { o.onJudged(j); });
    checkCondition();
    if (j.big) {
        pendingBig = note.kind;
        pendingBigJudge = m;
        pendingBigTime = clock;
        // Combo and gogo are kept as they were at the stroke, because both may change before the
        // points are given.
        pendingBigCombo = j.combo;
        pendingBigGogo = gogoOn;
        pendingBigIndex = index;
    }
    // Comes after the reports, so observers of the judgement see the record not yet removed.
    removeNote(note);
}

void PlayCore::resolveBig(bool doubled) {
    const int32_t points =
        score.addScore(pendingBigJudge == 3 ? 0 : 1, pendingBigCombo, doubled, pendingBigGogo);
    // The pending state is cleared before observers are told, so the next stroke is judged as a
    // new one.
    pendingBig = 0;
    const int32_t index = pendingBigIndex;
    pendingBigIndex = -1;
    tell([&](PlayObserver& o) { o.onBigResolved(index, doubled, points); });
}

void PlayCore::passNote(int32_t index) {
    NoteBase& note = *(*notes_)[index];
    // scan() calls this when the window runs out and again on retirement; the flag keeps the miss
    // from counting twice.
    if (note.passed) return;
    Miss miss;
    miss.index = index;
    miss.note = &note;
    miss.prevCombo = combo.count;
    miss.gaugeBefore = gauge.value;
    miss.clock = clock;
    gauge.addPoint(2);
    miss.gaugeAfter = gauge.value;
    combo.reset();
    tell([&](PlayObserver& o) { o.onMissed(miss); });
    checkCondition();
    if (note.last) {
        finished = true;
        finishTimer = 0.0;
    }
    // Passing does not remove the record, which goes on being shown until it retires.
    note.passed = true;
}

void PlayCore::removeNote(NoteBase& note) {
    // Only a flag is set, so indices stay valid for loops that are under way, such as autoPlay().
    note.removed = true;
    if (note.last) {
        finished = true;
        finishTimer = 0.0;
    }
}

void PlayCore::touchYellowNote(int32_t index, int side) {
    const NoteYellow& roll = static_cast<const NoteYellow&>(*(*notes_)[index]);
    ++rollHits;
    score.addScore(200);
    if (!rollNumberShown) {
        rollNumberShown = true;
        // Rolls and balloons share this counter, so it has to start from zero here.
        longNoteHits = 0;
    }
    ++longNoteHits;
    tell([&](PlayObserver& o) { o.onRollHit(index, roll, side, longNoteHits); });
}

void PlayCore::touchBalloonNote(int32_t index) {
    balloonHit(index, false);
}

void PlayCore::touchPotatoNote(int32_t index) {
    balloonHit(index, true);
}

void PlayCore::balloonHit(int32_t index, bool potato) {
    NoteBalloon& balloon = static_cast<NoteBalloon&>(*(*notes_)[index]);
    // The first hit makes the balloon current, and that report comes before any count or burst.
    if (!currentBalloon) {
        currentBalloon = &balloon;
        longNoteHits = 0;
        tell([&](PlayObserver& o) { o.onBalloonStart(index, balloon); });
    }
    ++longNoteHits;
    // With a hit count of 5, four hits earn 300 each and report 4 down to 1 remaining; the fifth
    // bursts it.
    if (longNoteHits < balloon.hitCount) {
        score.addScore(300);
        const int32_t remaining = balloon.hitCount - longNoteHits;
        tell([&](PlayObserver& o) { o.onBalloonHit(index, balloon, remaining); });
        return;
    }
    // A balloon's burst is worth 5000 at any time, a potato's only before its bonus time.
    const int32_t points = (!potato || clock < balloon.bonusTime) ? 5000 : 1000;
    score.addScore(points);
    removeNote(balloon);
    // Cleared so that the end time passing later does not end the display of a balloon that has
    // burst.
    currentBalloon = nullptr;
    tell([&](PlayObserver& o) { o.onBurst(index, balloon, points); });
}

void PlayCore::endBalloon() {
    currentBalloon = nullptr;
    tell([&](PlayObserver& o) { o.onBalloonEnd(); });
}

void PlayCore::checkCondition() {
    // Each quarter of the clear rate adds a dancer to the first one: 0.5 gives 3, and 1.0 or more
    // gives 5.
    const int dancers = std::min(static_cast<int>(gauge.getClearRate() * 4) + 1, 5);
    // The fraction is dropped, so 99.9 is not yet full.
    const int whole = static_cast<int>(gauge.value);
    const bool full = whole > 99;
    const bool changed = full != soulShown;
    // Stored for the next call, so a change is reported once and not repeated while the gauge
    // stays full.
    soulShown = full;
    tell([&](PlayObserver& o) { o.onCondition(dancers, whole >= 100, changed, full); });
}
