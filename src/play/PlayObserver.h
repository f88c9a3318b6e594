#pragma once
// What the play rules report as they happen. The play screen turns these reports into sprites
// and sounds; the play log, tests and taiko-tool record them. Every call has an empty default, so
// an observer overrides only what it uses. Indexes are into the walked records (lane N, or the
// branches earned so far: `PlayCore::placeOf` tells the lane); times are play-clock ms.

#include <cstdint>

#include "chart/NoteBase.h"
#include "play/BranchChoice.h"
#include "play/DrumSide.h"
#include "play/Grade.h"

/// A graded note.
struct Judgement {
    int32_t index = 0;
    const NoteBase* note = nullptr;
    Grade grade = Grade::Bad;
    /// A big note judged great or good: it waits 40 ms for its second hit.
    bool big = false;
    int32_t prevCombo = 0;
    int32_t combo = 0;  ///< after the judgement
    float gaugeBefore = 0.f;
    float gaugeAfter = 0.f;
    double clock = 0.0;
    /// ms: the clock at the hit minus the note's time; negative when early.
    double error = 0.0;
};

/// A note that passed unhit (`passNote`).
struct Miss {
    int32_t index = 0;
    const NoteBase* note = nullptr;
    int32_t prevCombo = 0;
    float gaugeBefore = 0.f;
    float gaugeAfter = 0.f;
    double clock = 0.0;
};

/// What a drum hit found in the lane, for the lane flash.
enum class HitTarget { None, Note, Roll, Balloon };

class PlayObserver {
  public:
    virtual ~PlayObserver() = default;

    /// Every drum hit the rules take (second hits of big notes too), judged at play clock `at`.
    virtual void onInput(DrumSide side, double at) { (void)side, (void)at; }
    /// One drum hit on `side`, before it is judged; `sound` tells whether its drum sound plays
    /// (setting and per-frame limit).
    virtual void onDrum(DrumSide side, bool sound) { (void)side, (void)sound; }
    /// After the lane walk of a hit (not for the second hit of a big note).
    virtual void onLaneFlash(DrumSide side, HitTarget target) { (void)side, (void)target; }
    virtual void onJudged(const Judgement& judgement) { (void)judgement; }
    virtual void onMissed(const Miss& miss) { (void)miss; }
    /// A pending big note resolved: by its second hit (`doubled`) or by the 40 ms timeout.
    virtual void onBigResolved(int32_t index, bool doubled, int32_t points) {
        (void)index, (void)doubled, (void)points;
    }
    /// One hit on a roll; `count` the hits of this roll's number, `side` the drum side.
    virtual void onRollHit(int32_t index, const NoteYellow& roll, DrumSide side, int32_t count) {
        (void)index, (void)roll, (void)side, (void)count;
    }
    /// The end of a roll passed the judgement point: its panel and number go.
    virtual void onRollEnd(int32_t index) { (void)index; }
    /// First hit on a balloon or potato (before its hit or burst report).
    virtual void onBalloonStart(int32_t index, const NoteBalloon& balloon) { (void)index, (void)balloon; }
    /// A hit below the count; `remaining` hits are still needed.
    virtual void onBalloonHit(int32_t index, const NoteBalloon& balloon, int32_t remaining) {
        (void)index, (void)balloon, (void)remaining;
    }
    /// The hit that reached the count, worth `points`.
    virtual void onBurst(int32_t index, const NoteBalloon& balloon, int32_t points) {
        (void)index, (void)balloon, (void)points;
    }
    /// The current balloon or potato ran out of time unburst.
    virtual void onBalloonEnd() {}
    /// A gain of the score counter, and its landing in the total 0.4 s later.
    virtual void onScoreGain(int32_t points) { (void)points; }
    virtual void onScoreTotal(int32_t oldTotal, int32_t newTotal) { (void)oldTotal, (void)newTotal; }
    virtual void onGogo(bool on) { (void)on; }
    /// A record carried tempo `bpm` across the judgement point.
    virtual void onTempo(float bpm) { (void)bpm; }
    /// After every judgement and miss: dancers to show (1 … 5), soul-full dancers, and whether the
    /// player character's soul-full poses changed (`full` their new state).
    virtual void onCondition(int dancers, bool soulMax, bool fullChanged, bool full) {
        (void)dancers, (void)soulMax, (void)fullChanged, (void)full;
    }
    /// The record at `index` is on screen at `offset` from the judgement point this frame
    /// (`length` its body, `frame` its bounce frame 0 or 1).
    virtual void onNoteShown(int32_t index, const NoteBase& note, double offset, double length, int frame) {
        (void)index, (void)note, (void)offset, (void)length, (void)frame;
    }
    /// The record at `index` left the screen for good (or was hit): its sprite goes.
    virtual void onNoteRetired(int32_t index) { (void)index; }
    /// A branch was decided (a play that switches branches). When it changed, the records from
    /// `decision.from` on are new: pictures shown for those indexes are stale.
    virtual void onBranchDecided(const BranchDecision& decision) { (void)decision; }
    /// A branch start crossed the judgement point and changed the branch in force.
    virtual void onBranchInForce(Branch branch, Branch before) { (void)branch, (void)before; }
    /// A dan course: song `song` ended and the card of the next one shows.
    virtual void onSongEnd(int32_t song) { (void)song; }
    /// A dan course: song `song` begins (its records are indexed from 0).
    virtual void onSongStart(int32_t song) { (void)song; }
    /// A practice's loop finished pass `pass` (from 1); the counters still hold its totals.
    virtual void onLoopPass(int32_t pass) { (void)pass; }
    /// The play starts over (retry, a practice's start, a loop pass, a move while paused): the counters
    /// are back at 0, every record is unplayed and every picture of a record is stale.
    virtual void onRunStart() {}
    /// A practice switched automatic play on or off.
    virtual void onAutoPlay(bool on) { (void)on; }
};
