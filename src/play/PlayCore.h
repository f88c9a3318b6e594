#pragma once
// The rules of one play, without pictures or sound: the play clock, the walk over lane N that
// shows, misses and retires records, gogo time, automatic play, the end check, drum hits and
// their judgement, rolls, balloons and potatoes, score, combo and gauge. It is stepped once per
// frame with the frame time and the wall clock, hit with drum sides, and reports what happens to
// its observers. What needs the engine (music, building the screen, leaving) is asked of the
// owner through the virtual hooks; the defaults stand for a play without music or screen.

#include <cstdint>
#include <vector>

#include "chart/NoteBase.h"
#include "play/AutoDrummer.h"
#include "play/Combo.h"
#include "play/DrumSide.h"
#include "play/FrameRules.h"
#include "play/Gauge.h"
#include "play/HitWindows.h"
#include "play/PendingBig.h"
#include "play/PlayObserver.h"
#include "play/PlaySettings.h"
#include "play/RollNumber.h"
#include "play/Score.h"

class PlayCore {
  public:
    enum State : int32_t { Waiting = 0, Playing = 1, Halted = 3, Leaving = 4 };
    /// Ways of leaving a play.
    enum class Exit { Home, Back, Oversize, Result };
    static constexpr double kFrameMs = 16.666666;

    PlayCore() = default;
    virtual ~PlayCore() = default;
    PlayCore(const PlayCore&) = delete;
    PlayCore& operator=(const PlayCore&) = delete;

    /// Starts over on `notes` (lane N, not owned; only the records' `removed` and `passed` flags
    /// are written) with the settings and course taken now. The settings choose the windows and
    /// the frame update (negative scrolls with tk_scroll_minus on, else `updateOld`).
    void startPlay(NoteList* notes, const PlaySettings& settings, const PlayCourse& course);
    /// Observers are not owned; each is told everything in the order they were added.
    void addObserver(PlayObserver* observer);
    void removeObserver(PlayObserver* observer);

    /// One frame of `dt` seconds at wall-clock `wallMs`, the scene `visible` or not.
    void step(double dt, double wallMs, bool visible);

    /// One hit on `side`.
    void onTaikoTouch(DrumSide side);
    /// One hit on side code `side` (1 … 4) as keys, touches and scripts give it.
    void onTaikoTouch(int side) { onTaikoTouch(static_cast<DrumSide>(side)); }
    /// The back key: leaves in every state but `Leaving`.
    void backKey();
    /// The home event; acted on in the next `Playing` frame.
    void homeEvent() { homePressed_ = true; }
    /// No frame ran for `ms` of wall-clock time (the game was minimised): the clock goes on from
    /// where it stopped instead of catching up.
    void skipWallTime(double ms) { lastWallTime_ += ms; }

    void passNote(int32_t index);
    void removeNote(NoteBase& note);
    void touchYellowNote(int32_t index, DrumSide side);
    void touchBalloonNote(int32_t index);
    void touchPotatoNote(int32_t index);
    void checkCondition();

    const PlaySettings& settings() const { return settings_; }
    const PlayCourse& course() const { return course_; }
    const NoteList* notes() const { return notes_; }
    const HitWindows& windows() const { return windows_; }
    /// Frames stepped since `startPlay` (the first frame is 1).
    int64_t frameCount() const { return frameCount_; }
    /// Crown of the play as it stands: played (failed), cleared, soul full or full combo.
    int32_t crown() const;

    /// Index of the first record not yet retired.
    int32_t cursor() const { return cursor_; }
    /// Roll hits of the whole play.
    int32_t rollHits() const { return rollHits_; }
    /// Hits on the current roll, balloon or potato.
    int32_t longNoteHits() const { return longNoteHits_; }
    /// The balloon or potato being hit; none between them.
    const NoteBalloon* currentBalloon() const { return currentBalloon_; }
    const PendingBig& pendingBig() const { return pendingBig_; }
    /// Frames seen with the scene visible, counted up to 2.
    int32_t visibleFrames() const { return visibleFrames_; }
    bool gogoOn() const { return gogoOn_; }
    /// The last playable record was retired or missed.
    bool finished() const { return finished_; }
    /// Smoothing remainder of the clock, and the wall clock of the previous playing frame (ms).
    double clockResidue() const { return clockResidue_; }
    double lastWallTime() const { return lastWallTime_; }
    /// Tempo of the last record that crossed the judgement point (the header's at the start).
    float currentBpm() const { return currentBpm_; }

    // The play state and counters, under the names the screen and the result use.
    int32_t state = Waiting;
    double clock = 0.0;
    Score score;
    Combo combo;
    Gauge gauge;

  protected:
    /// Builds the screen on the second visible frame; false when it found an oversize picture
    /// (the play then halts).
    virtual bool buildScreen() { return true; }
    /// Whether the music plays now.
    virtual bool isPlay() const { return false; }
    /// The play clock reached the music's start.
    virtual void startMusic() {}
    /// Whether the full-combo voice plays now.
    virtual bool isFullComboPlay() const { return false; }
    /// Plays the full-combo voice; `keep` tells whether the end waits for it.
    virtual void playFullComboVoice(bool keep) { (void)keep; }
    /// The engine's frame counter, for the one-sound-per-frame limit.
    virtual int64_t engineFrame() const { return frameCount_; }
    /// Leaves the play (after `state` became `Leaving`).
    virtual void leave(Exit exit) { (void)exit; }

    std::vector<PlayObserver*> observers_;

  private:
    template <typename F>
    void tell(F&& f) {
        for (PlayObserver* observer : observers_) f(*observer);
    }
    void startClock();
    void advanceClock(double dt, double wallMs, double prevClock);
    /// True when the play was handed over to the results.
    bool endCheck(double dt);
    template <typename Rules>
    void scan(const Rules& rules, double prevClock);
    void crossing(const NoteBase& note);
    void setGogo(bool on);
    template <typename Rules>
    void autoPlay(const Rules& rules, double dt, double prevClock);
    /// The walk of a hit on `side`: judges or hits the record it finds.
    template <typename Rules>
    HitTarget walkForHit(const Rules& rules, DrumSide side);
    /// Whether the drum sound of a hit on `side` plays.
    bool drumSound(DrumSide side);
    void grade(int32_t index, Grade grade);
    void resolveBig(bool doubled);
    void balloonHit(int32_t index, bool potato);
    void endBalloon();
    void exitTo(Exit exit);
    void finish(const NoteBase& note);
    double offsetOf(const NoteBase& note, double at) const {
        return screenOffset(note.time, note.speed, at, settings_.d);
    }
    double lengthOf(const NoteBase& note) const;
    double endOffsetOf(const NoteBase& note, double at) const;
    int32_t bounceFrame();

    NoteList* notes_ = nullptr;
    PlaySettings settings_;
    PlayCourse course_;
    HitWindows windows_{50, 150, 210};
    FrameRules rules_ = ScrollMinusRules{};
    int64_t frameCount_ = 0;

    int32_t cursor_ = 0;
    int32_t rollHits_ = 0;
    double clockResidue_ = 0.0;
    double lastWallTime_ = 0.0;
    double endTimer_ = 0.0;
    double noteAnimTimer_ = 0.0;
    int32_t visibleFrames_ = 0;
    bool gogoOn_ = false;
    bool soulShown_ = false;
    double finishTimer_ = 0.0;
    bool finished_ = false;
    bool homePressed_ = false;
    int64_t soundFrame_ = -1;
    int32_t soundMask_ = 0;
    PendingBig pendingBig_;
    int32_t longNoteHits_ = 0;
    NoteBalloon* currentBalloon_ = nullptr;
    AutoDrummer autoDrummer_;
    RollNumber rollNumber_;
    float currentBpm_ = 100.f;
};
