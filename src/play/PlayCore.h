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
#include "play/Combo.h"
#include "play/Gauge.h"
#include "play/PlayObserver.h"
#include "play/PlaySettings.h"
#include "play/Score.h"

class PlayCore {
  public:
    enum State : int32_t { Waiting = 0, Playing = 1, Halted = 3, Leaving = 4 };
    /// Ways of leaving a play.
    enum class Exit { Home, Back, Oversize, Result };
    static constexpr double kFrameMs = 16.666666;
    static constexpr double kBandEdge = 1280.0;

    PlayCore() = default;
    virtual ~PlayCore() = default;
    PlayCore(const PlayCore&) = delete;
    PlayCore& operator=(const PlayCore&) = delete;

    /// Starts over on `notes` (lane N, not owned; only the records' `removed` and `passed` flags
    /// are written) with the settings and course taken now.
    void startPlay(NoteList* notes, const PlaySettings& settings, const PlayCourse& course);
    /// Observers are not owned; each is told everything in the order they were added.
    void addObserver(PlayObserver* observer);
    void removeObserver(PlayObserver* observer);

    /// One frame of `dt` seconds at wall-clock `wallMs`, the scene `visible` or not: the frame
    /// update with negative scrolls (tk_scroll_minus on) or `updateOld` (off).
    void update(double dt, double wallMs, bool visible);
    void updateOld(double dt, double wallMs, bool visible);
    /// The variant the settings chose.
    void step(double dt, double wallMs, bool visible) {
        settings_.scrollMinus ? update(dt, wallMs, visible) : updateOld(dt, wallMs, visible);
    }

    /// One hit on `side` (1 … 4), judged by the variant the settings chose.
    void onTaikoTouch(int side);
    void onTaikoTouchOld(int side);
    /// The back key: leaves in every state but `Leaving`.
    void backKey();
    /// The home event; acted on in the next `Playing` frame.
    void homeEvent() { homePressed = true; }

    void passNote(int32_t index);
    void removeNote(NoteBase& note);
    void touchYellowNote(int32_t index, int side);
    void touchBalloonNote(int32_t index);
    void touchPotatoNote(int32_t index);
    void checkCondition();

    const PlaySettings& settings() const { return settings_; }
    const PlayCourse& course() const { return course_; }
    const NoteList* notes() const { return notes_; }
    /// Frames stepped since `startPlay` (the first frame is 1).
    int64_t frameCount() const { return frameCount_; }
    /// Crown of the play as it stands: 1 failed, 2 cleared, 3 soul full, 4 full combo.
    int32_t crown() const;

    // The play state, under the names the screen and the result use.
    int32_t state = Waiting;
    int32_t cursor = 0;
    int32_t rollHits = 0;
    double clock = 0.0;
    double clockResidue = 0.0;
    double lastWallTime = 0.0;
    double endTimer = 0.0;
    double noteAnimTimer = 0.0;
    int32_t visibleFrames = 0;
    Score score;
    Combo combo;
    Gauge gauge;
    bool gogoOn = false;
    bool soulShown = false;
    double finishTimer = 0.0;
    bool finished = false;
    bool homePressed = false;
    int32_t greatWindow = 50;
    int32_t goodWindow = 150;
    int32_t badWindow = 210;
    int64_t soundFrame = -1;
    int32_t soundMask = 0;
    int32_t pendingBig = 0;
    double pendingBigTime = 0.0;
    int32_t pendingBigJudge = 0;
    int32_t pendingBigCombo = 0;
    bool pendingBigGogo = false;
    int32_t pendingBigIndex = -1;
    int32_t longNoteHits = 0;
    NoteBalloon* currentBalloon = nullptr;
    int32_t autoHand = 0;
    int32_t autoLastKind = 0;
    double autoRollTimer = 0.0;
    /// Tempo of the last record that crossed the judgement point (the header's at the start).
    float currentBpm = 100.f;
    /// Seconds until the number of an ended roll vanishes; 0 while its roll goes on.
    double rollNumberTimer = 0.0;
    bool rollNumberShown = false;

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
    void frame(double dt, double wallMs, bool visible, bool old);
    void startClock();
    void advanceClock(double dt, double wallMs, double prevClock);
    /// True when the play was handed over to the results.
    bool endCheck(double dt);
    void scan(double prevClock, bool old);
    void crossing(const NoteBase& note);
    void setGogo(bool on);
    void autoPlay(double dt, double prevClock, bool old);
    void touch(int side, bool old);
    void grade(int32_t index, int m);
    void resolveBig(bool doubled);
    void balloonHit(int32_t index, bool potato);
    void endBalloon();
    void exitTo(Exit exit);
    double offsetOf(const NoteBase& note, double at) const {
        return (static_cast<double>(note.time) - at) * note.speed * settings_.d;
    }
    double lengthOf(const NoteBase& note) const;
    double endOffsetOf(const NoteBase& note, double at) const;

    NoteList* notes_ = nullptr;
    PlaySettings settings_;
    PlayCourse course_;
    int64_t frameCount_ = 0;
};
