#pragma once
// The rules of one play, without pictures or sound: the play clock, the walk over lane N (or the
// branches the play earns) that shows, misses and retires records, branch decisions, gogo time, automatic
// play, the end check, drum hits and their judgement, rolls, balloons and potatoes, score, combo and gauge.
// It is stepped once per frame with the frame time and the wall clock, hit with drum sides at their own
// instants, and reports what happens to its observers. What needs the engine (music, building the screen,
// leaving) is asked of the owner through the virtual hooks; the defaults stand for a play without
// music or screen.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "chart/DanSong.h"
#include "chart/NoteBase.h"
#include "play/AutoDrummer.h"
#include "play/BranchRoute.h"
#include "play/Combo.h"
#include "play/CountIn.h"
#include "play/DanTally.h"
#include "play/DrumSide.h"
#include "play/FrameRules.h"
#include "play/Gauge.h"
#include "play/HitWindows.h"
#include "play/MeasureMap.h"
#include "play/PendingBig.h"
#include "play/PlayClock.h"
#include "play/PlayInputSource.h"
#include "play/PlayObserver.h"
#include "play/PlaySettings.h"
#include "play/Practice.h"
#include "play/RollNumber.h"
#include "play/Score.h"

class PlayCore {
  public:
    /// `Between` two songs of a dan course, while the next song's card shows.
    enum State : int32_t { Waiting = 0, Playing = 1, Between = 2, Halted = 3, Leaving = 4 };
    /// Ways of leaving a play.
    enum class Exit { Home, Back, Oversize, Result };
    /// At most one drum sound of a colour starts within this time.
    static constexpr double kDrumSoundGapMs = 1000.0 / 60.0;
    /// Seconds the next song's card shows between two songs of a dan course.
    static constexpr double kCardSeconds = 3.0;

    PlayCore() = default;
    virtual ~PlayCore() = default;
    PlayCore(const PlayCore&) = delete;
    PlayCore& operator=(const PlayCore&) = delete;

    /// Starts over on `notes` (lane N, not owned; only the records' `removed` and `passed` flags
    /// are written) with the settings and course taken now. The settings choose the windows and
    /// the frame update (negative scrolls with tk_scroll_minus on, else `updateOld`).
    void startPlay(NoteList* notes, const PlaySettings& settings, const PlayCourse& course);
    /// The same on the reader's lanes N, E and M: lane N alone, or, with `settings.branches`, the
    /// branches the play earns. The gauge counts `course.hitNoteCount` notes (lane N's) either way.
    void startPlay(const std::array<NoteList*, kBranchCount>& lanes, const PlaySettings& settings,
                   const PlayCourse& course);
    /// Starts a dan course: `songs` (not owned, unchanged until the play ends) play one after
    /// another, each from its own clock start with its own score values; one gauge runs over
    /// `course.hitNoteCount`, the notes of them all, and the combo carries over. `exams` are the
    /// course's own.
    void startDanPlay(std::vector<DanSong>& songs, const std::vector<Exam>& exams,
                      const PlaySettings& settings, const PlayCourse& course);
    bool isDan() const { return songs_ != nullptr; }
    /// Index of the song being played (or whose card shows); 0 outside a dan course.
    int32_t songIndex() const { return songIndex_; }
    const std::vector<DanSong>* songs() const { return songs_; }
    /// The dan course's counts and exams.
    const DanTally& dan() const { return dan_; }
    /// Seconds the card has shown while `Between`.
    double cardTimer() const { return cardTimer_; }
    /// Observers are not owned; each is told everything in the order they were added.
    void addObserver(PlayObserver* observer);
    void removeObserver(PlayObserver* observer);

    /// One frame of `dt` seconds at wall-clock `wallMs`, the scene `visible` or not.
    void step(double dt, double wallMs, bool visible);

    /// One hit on `side` that happened at wall instant `instantMs`: judged at the play clock of
    /// that instant, its drum sound started now.
    void onTaikoTouch(DrumSide side, double instantMs);
    /// One hit at the instant of the last frame's update (automatic play, frame scripts).
    void onTaikoTouch(DrumSide side) { onTaikoTouch(side, lastWallMs_); }
    /// The same by side code (1 … 4) as keys, touches and scripts give it.
    void onTaikoTouch(int side, double instantMs) { onTaikoTouch(static_cast<DrumSide>(side), instantMs); }
    void onTaikoTouch(int side) { onTaikoTouch(static_cast<DrumSide>(side)); }
    /// One hit on `side` judged at play clock `at`, as a recorded play gives it back.
    void hitAt(DrumSide side, double at);
    /// Hits come from `source` (not owned; null: from the player again) and no others are taken.
    void setInputSource(PlayInputSource* source) { input_ = source; }
    /// The hits come from a recorded play.
    bool isReplay() const { return input_ != nullptr; }
    /// The back key: leaves in every state but `Leaving`.
    void backKey();
    /// The home event; acted on in the next `Playing` frame.
    void homeEvent() { homePressed_ = true; }

    // Pause and practice. While paused the clock stands still, nothing is judged and the music is paused.
    /// Pauses a running play at wall instant `wallMs` (ignored in any other state).
    void pause(double wallMs);
    /// Starts the count-in; the play goes on where it stopped when it is over.
    void resume(double wallMs);
    /// From `pause` until the count-in is over.
    bool isPaused() const { return paused_; }
    /// 3, 2, 1 while counting in (at the last frame's wall clock), empty otherwise.
    std::optional<int32_t> countInBeatsLeft() const { return countIn_.beatsLeft(lastWallMs_); }
    /// Retry: a practice starts its run again, any other play starts over from its beginning (its
    /// music stopped, the clock started on the next frame); either way it is no longer paused.
    void restart();
    /// Turns the play into a practice of lane N (not a dan course; branches are left) and starts its
    /// run; a paused play stays paused there. False when the play cannot be practised.
    bool startPractice(const PracticeOptions& options);
    bool isPractice() const { return practice_.active(); }
    /// The measures of the walked lane.
    const MeasureMap& measures() const { return measures_; }
    /// The measure the clock is in; while the lead-in runs, the one the run starts at.
    int32_t currentMeasure() const;
    /// A practice while paused and not counting in: the run starts `delta` measures on (within the
    /// course; a loop is cleared).
    void moveMeasure(int32_t delta);
    /// A practice's loop marks at the current measure (A, B) and clearing the loop (C).
    void markLoopStart();
    void markLoopEnd();
    void clearLoop();
    std::optional<MeasureLoop> loop() const { return practice_.loop(); }
    /// The A mark of a loop whose end is not marked yet.
    std::optional<int32_t> loopStartMark() const { return practice_.markedStart(); }
    /// Passes of the loop finished since it was set.
    int32_t loopPasses() const { return practice_.passes(); }
    /// A practice's speed: the clock runs at this many times the wall clock and the music with it.
    void setSpeed(double speed);
    double speed() const { return practice_.active() ? practice_.speed() : 1.0; }
    /// Automatic play on or off in a practice.
    void setAutoPlay(bool on);
    bool autoPlay() const { return settings_.autoPlay; }

    void passNote(int32_t index) { passNote(index, clock); }
    /// The note at `index` missed, as found at play time `at`.
    void passNote(int32_t index, double at);
    void removeNote(NoteBase& note);
    void touchYellowNote(int32_t index, DrumSide side);
    void touchBalloonNote(int32_t index, double at);
    void touchPotatoNote(int32_t index, double at);
    void checkCondition();

    const PlaySettings& settings() const { return settings_; }
    const PlayCourse& course() const { return course_; }
    /// The records walked: lane N, or the branches earned so far.
    const NoteList* notes() const { return notes_; }
    /// Where the walked record at `index` stands in the reader's lanes.
    BranchRoute::LanePlace placeOf(int32_t index) const;
    /// The branch in force (its start crossed the judgement point).
    Branch branch() const { return branchInForce_; }
    /// What was counted towards the next branch decision.
    const BranchCounts& branchCounts() const { return route_.counts(); }
    const HitWindows& windows() const { return windows_; }
    /// Frames stepped since `startPlay` (the first frame is 1).
    int64_t frameCount() const { return frameCount_; }
    /// The frame a report belongs to: the one being stepped, or between frames (input) the next.
    int64_t eventFrame() const { return stepping_ ? frameCount_ : frameCount_ + 1; }
    /// The play clock at wall instant `wallMs` (the last frame's clock before the play runs or while
    /// it is paused).
    double clockAt(double wallMs) const {
        if (state != Playing || paused_) return clock;
        return std::round((clock + (wallMs - lastWallMs_) * playClock_.rate()) * 1e6) * 1e-6;
    }
    /// Wall instant at which the music's first sample is heard (without music: at which the clock
    /// reached the music's start); empty before. A dan course's first song's.
    std::optional<double> musicStartWall() const { return musicStartWall_; }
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
    /// The wall clock of the last frame (ms).
    double lastWallTime() const { return lastWallMs_; }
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
    /// The play clock is one output latency before the music's start: the music (of the current song in a dan
    /// course) starts now.
    virtual void startMusic() {}
    /// Seconds of the music being heard now; empty without music or while it cannot be told.
    virtual std::optional<double> heardMusicSeconds() const { return std::nullopt; }
    /// Seconds from starting a sound until it is heard.
    virtual double outputLatency() const { return 0.0; }
    /// Whether the full-combo voice plays now.
    virtual bool isFullComboPlay() const { return false; }
    /// Plays the full-combo voice; `keep` tells whether the end waits for it.
    virtual void playFullComboVoice(bool keep) { (void)keep; }
    /// Leaves the play (after `state` became `Leaving`).
    virtual void leave(Exit exit) { (void)exit; }
    /// The music stops where it is heard, and goes on from there.
    virtual void pauseMusic() {}
    virtual void resumeMusic() {}
    /// The music plays from `seconds` of it now (started when it did not play).
    virtual void playMusicFrom(double seconds) { (void)seconds; }
    /// The music stops; the next `startMusic` plays it from its beginning.
    virtual void stopMusic() {}
    /// The music plays at `speed` times its own rate, its pitch kept.
    virtual void setMusicSpeed(double speed) { (void)speed; }

    std::vector<PlayObserver*> observers_;

  private:
    template <typename F>
    void tell(F&& f) {
        for (PlayObserver* observer : observers_) f(*observer);
    }
    void begin(const PlaySettings& settings, const PlayCourse& course);
    void startClock(double wallMs);
    void advanceClock(double dt, double wallMs);
    /// True when the play was handed over to the results.
    bool endCheck(double dt);
    template <typename Rules>
    void scan(const Rules& rules, double prevClock);
    /// The scan of the records from `prevClock` to the clock.
    void scanFrom(double prevClock);
    void crossing(const NoteBase& note, int32_t index);
    /// Makes the branch decisions due at play time `at`.
    void decideBranches(double at);
    void setGogo(bool on);
    template <typename Rules>
    void autoPlay(const Rules& rules, double dt, double prevClock);
    /// The walk of a hit on `side` judged at clock `at`: judges or hits the record it finds.
    template <typename Rules>
    HitTarget walkForHit(const Rules& rules, DrumSide side, double at);
    void hit(DrumSide side, double at, double instantMs);
    /// Misses the notes whose last moment to be hit came before play time `at`, so that a hit
    /// finds them missed whichever frame it comes before.
    void missBefore(double at);
    /// Whether the drum sound of a hit on `side` at `instantMs` plays.
    bool drumSound(DrumSide side, double instantMs);
    void grade(int32_t index, Grade grade, double at);
    /// Whether it is gogo time at play time `at`: as the last scan left it, changed by the records
    /// that would cross the judgement point from then until `at`.
    bool gogoAt(double at) const;
    void resolveBig(bool doubled);
    void balloonHit(int32_t index, bool potato, double at);
    void endBalloon();
    void exitTo(Exit exit);
    /// Every run counter back to its start: score, combo, gauge, rolls, the note being hit, the end.
    void resetRun();
    /// A practice's run from `measure` (0: the course's own start): the lead-in measure's and earlier
    /// records are left out, and, with a loop, those after it.
    void startRun(int32_t measure, double wallMs);
    /// The clock at which a play from the beginning starts.
    double firstClock() const;
    /// The music placed at the clock: started where the clock is, or left to start at its cue.
    void placeMusic();
    /// The records still to come after the loop's end are left out (reported retired), those of no
    /// loop taken back in.
    void fitToLoop();
    /// The records of `list` unplayed again.
    static void clearMarks(NoteList* list);
    /// The count-in is over at `wallMs`: the clock and the music go on.
    void goOn(double wallMs);
    /// The dan course's next song begins: a fresh walk, clock and end check.
    void beginSong(int32_t index);
    void finish(const NoteBase& note);
    /// Automatic play's windows, or the settings' own.
    static HitWindows windowsFor(const PlaySettings& settings) {
        return settings.autoPlay ? HitWindows::automatic()
                                 : HitWindows(settings.judge[0], settings.judge[1], settings.judge[2]);
    }
    /// The clock at the music's first sample: minus the offsets.
    double musicStartClock() const { return -settings_.scoreOffset * 1000.0; }
    double offsetOf(const NoteBase& note, double at) const {
        return screenOffset(note.time, note.speed, at, settings_.d);
    }
    double lengthOf(const NoteBase& note) const;
    double endOffsetOf(const NoteBase& note, double at) const;
    int32_t bounceFrame();

    NoteList* notes_ = nullptr;
    /// The end of the play: retiring or missing this record finishes it.
    const NoteBase* lastNote_ = nullptr;
    bool branching_ = false;
    BranchRoute route_;
    Branch branchInForce_ = Branch::Normal;
    PlaySettings settings_;
    PlayCourse course_;
    HitWindows windows_{50, 150, 210};
    FrameRules rules_ = ScrollMinusRules{};
    int64_t frameCount_ = 0;

    int32_t cursor_ = 0;
    int32_t rollHits_ = 0;
    PlayClock playClock_;
    /// The clock as the last frame left it, to tell when the owner moved it.
    double shownClock_ = 0.0;
    /// The clock the last scan crossed records up to.
    double scannedClock_ = 0.0;
    double lastWallMs_ = 0.0;
    /// The wall clock of the frame being stepped.
    double frameWallMs_ = 0.0;
    bool stepping_ = false;
    bool musicStarted_ = false;
    std::optional<double> musicStartWall_;
    double endTimer_ = 0.0;
    double noteAnimTimer_ = 0.0;
    int32_t visibleFrames_ = 0;
    bool gogoOn_ = false;
    bool soulShown_ = false;
    double finishTimer_ = 0.0;
    bool finished_ = false;
    bool homePressed_ = false;
    /// Wall instant of the last drum sound of each colour (don, katsu).
    double lastSoundMs_[2] = {-1e300, -1e300};
    PendingBig pendingBig_;
    int32_t longNoteHits_ = 0;
    NoteBalloon* currentBalloon_ = nullptr;
    AutoDrummer autoDrummer_;
    RollNumber rollNumber_;
    float currentBpm_ = 100.f;
    std::vector<DanSong>* songs_ = nullptr;
    int32_t songIndex_ = 0;
    double cardTimer_ = 0.0;
    DanTally dan_;
    /// What the play was started on, for a retry.
    std::array<NoteList*, kBranchCount> lanes_{};
    const std::vector<Exam>* exams_ = nullptr;

    MeasureMap measures_;
    Practice practice_;
    /// The measure the running practice run started at.
    int32_t runMeasure_ = 0;
    bool paused_ = false;
    CountIn countIn_;
    /// The clock was moved while paused: the music is placed anew when the play goes on.
    bool movedWhilePaused_ = false;
    /// Where the clock goes on from after the pause.
    double pauseClock_ = 0.0;
    PlayInputSource* input_ = nullptr;
};
