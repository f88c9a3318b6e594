// PlayCore's pause, retry and practice: where a run starts, what it leaves out, the loop and the speed.

#include <algorithm>

#include "play/PlayCore.h"

// The records outlive a run, so the marks that one run leaves on them must be wiped before the
// next run walks them. A null list is skipped.
void PlayCore::clearMarks(NoteList* list) {
    if (!list) return;
    for (const NotePtr& note : *list) note->removed = note->passed = false;
}

// Resets the counters and the walk's state only. Record marks, clock and music are left to the
// caller: startRun calls this first and then sets those itself.
void PlayCore::resetRun() {
    // The old total is read before the reset so that observers learn the drop, say 12300 to 0. A
    // score already at 0 is not reported.
    const int32_t before = score.total;
    score.reset();
    if (before != 0) tell([&](PlayObserver& o) { o.onScoreTotal(before, 0); });
    combo = Combo{};
    gauge.value = 0.f;
    gauge.counts = {};
    rollHits_ = 0;
    longNoteHits_ = 0;
    if (currentBalloon_) endBalloon();
    pendingBig_ = PendingBig{};
    rollNumber_ = RollNumber{};
    autoDrummer_ = AutoDrummer{};
    finished_ = false;
    finishTimer_ = 0.0;
    endTimer_ = 0.0;
    cursor_ = 0;
    if (gogoOn_) setGogo(false);
}

// Keeps the clock to go on from in pauseClock_, which goOn reads later. Music whose cue has not
// come yet has nothing to pause.
void PlayCore::pause(double wallMs) {
    if (state != Playing || paused_) return;
    // The next frame walks on from the last one's clock up to this instant's.
    pauseClock_ = std::max(clock, clockAt(wallMs));
    paused_ = true;
    countIn_.stop();
    if (musicStarted_) pauseMusic();
}

// Only starts the count-in. The play stays paused until goOn, and a second call during the
// count-in does not start it over.
void PlayCore::resume(double wallMs) {
    if (!paused_ || countIn_.running()) return;
    countIn_.start(wallMs, currentBpm_, speed());
}

void PlayCore::goOn(double wallMs) {
    paused_ = false;
    countIn_.stop();
    // Restarting from pauseClock_ at the present wall time keeps the time spent paused out of the
    // play clock.
    playClock_.reset(pauseClock_, wallMs);
    // After a move, the paused music still stands at the old place, so it is positioned anew
    // instead of resumed.
    if (movedWhilePaused_)
        placeMusic();
    else if (musicStarted_)
        resumeMusic();
    movedWhilePaused_ = false;
}

void PlayCore::restart() {
    if (state != Playing && state != Between) return;
    paused_ = false;
    countIn_.stop();
    movedWhilePaused_ = false;
    // A practice goes back to its own measure and keeps its options; the full restart below begins
    // the whole play again.
    if (practice_.active()) {
        startRun(practice_.runMeasure(), lastWallMs_);
        return;
    }
    stopMusic();
    musicStarted_ = false;
    musicStartWall_.reset();
    const std::array<NoteList*, kBranchCount> lanes = lanes_;
    // Put back after the start call, so that the frame count carries on across a retry.
    const int64_t frames = frameCount_;
    if (isDan()) {
        for (DanSong& song : *songs_) clearMarks(&song.notes);
        startDanPlay(*songs_, *exams_, settings_, course_);
    } else {
        for (NoteList* lane : lanes) clearMarks(lane);
        startPlay(lanes, settings_, course_);
    }
    frameCount_ = frames;
    // The next frame starts the clock as the first one did.
    state = Waiting;
    tell([&](PlayObserver& o) { o.onRunStart(); });
}

// Returns false and changes nothing when a practice is not possible. The options go into practice_
// before its speed and run measure are read.
bool PlayCore::startPractice(const PracticeOptions& options) {
    // A replay plays its hits as they were made, never a practice.
    if (isReplay() || isDan() || !notes_ || (state != Waiting && state != Playing)) return false;
    if (branching_) {
        // Practice walks lane N alone.
        for (NoteList* lane : lanes_) clearMarks(lane);
        PlaySettings settings = settings_;
        settings.branches = false;
        const int64_t frames = frameCount_;
        const bool paused = paused_;
        // Read before startPlay, because the report below needs the branch that was in force until
        // now.
        const Branch before = branchInForce_;
        startPlay(lanes_[0], settings, course_);
        frameCount_ = frames;
        paused_ = paused;
        if (before != Branch::Normal)
            tell([&](PlayObserver& o) { o.onBranchInForce(Branch::Normal, before); });
    }
    practice_.start(options, measures_);
    playClock_.setNominalRate(practice_.speed());
    setMusicSpeed(practice_.speed());
    if (state == Playing) startRun(practice_.runMeasure(), lastWallMs_);
    return true;
}

// Starts a run one measure early as a lead-in. With measure 4 starting at 8000 ms and measure 5 at
// 10000, a run from 5 sets the clock to 8000 and removes the playable notes before 10000.
void PlayCore::startRun(int32_t measure, double wallMs) {
    resetRun();
    clearMarks(notes_);
    runMeasure_ = measures_.clamp(measure);
    const int32_t count = notes_ ? static_cast<int32_t>(notes_->size()) : 0;
    // Nothing precedes the first measure, so it has no lead-in and takes the course's own tempo.
    if (runMeasure_ == 0) {
        clock = firstClock();
        currentBpm_ = course_.bpm;
    } else {
        const double from = measures_[runMeasure_ - 1].startMs;
        const double cut = measures_[runMeasure_].startMs;
        const NoteBase* before = nullptr;
        // The count doubles as "not found yet": the first record at or after the lead-in's start
        // replaces it, and without one the cursor stays past the end.
        cursor_ = count;
        for (int32_t i = 0; i < count; ++i) {
            NoteBase& note = *(*notes_)[i];
            // The lead-in's notes are heard, not played; its bar lines still pass.
            if (note.time < cut && NoteKind::isPlayable(note.kind)) note.removed = true;
            if (note.time >= from && cursor_ == count) cursor_ = i;
            // Overwritten until the last such record remains; its tempo and gogo state hold where
            // the clock starts.
            if (note.time <= from) before = &note;
        }
        clock = from;
        if (before) {
            currentBpm_ = before->bpm;
            if (before->gogo) setGogo(true);
        }
    }
    tell([&](PlayObserver& o) { o.onRunStart(); });
    tell([&](PlayObserver& o) { o.onTempo(currentBpm_); });
    // Needs the clock, cursor and run measure set above, and comes after onRunStart so that its
    // retire reports concern the new run.
    fitToLoop();
    checkCondition();
    playClock_.reset(clock, wallMs);
    shownClock_ = clock;
    pauseClock_ = clock;
    if (paused_)
        movedWhilePaused_ = true;
    else
        placeMusic();
    // The run's first records are shown at once, also while paused.
    scanFrom(clock);
}

void PlayCore::placeMusic() {
    const double start = musicStartClock();
    // Latency is real time, so the speed turns it into play-clock time: 0.1 s at half speed is 50
    // ms. With the clock at 2000 and the start at 1000, the music plays from 1.05 s.
    const double latencyMs = outputLatency() * 1000.0 * speed();
    if (clock + latencyMs < start) {
        // The music starts at its cue as in a play from the beginning.
        if (musicStarted_) stopMusic();
        musicStarted_ = false;
        return;
    }
    musicStarted_ = true;
    // Heard one output latency from now, where the clock will be then.
    playMusicFrom((clock + latencyMs - start) / 1000.0);
}

// Takes out the notes from the loop's end on and brings back those an earlier loop had taken out.
// Without a loop nothing counts as out, so all later notes return.
void PlayCore::fitToLoop() {
    if (!notes_ || measures_.empty()) return;
    const std::optional<MeasureLoop> loop = practice_.loop();
    const double end = loop ? measures_[measures_.clamp(loop->last)].endMs : 0.0;
    const double cut = measures_[runMeasure_].startMs;
    // Only records that cannot have been hit yet change.
    const double future = clock + windows_.bad();
    const int32_t count = static_cast<int32_t>(notes_->size());
    for (int32_t i = cursor_; i < count; ++i) {
        NoteBase& note = *(*notes_)[i];
        if (!NoteKind::isPlayable(note.kind) || note.time < cut || note.time <= future) continue;
        const bool out = loop && note.time >= end;
        if (out == note.removed) continue;
        note.removed = out;
        if (out) tell([&](PlayObserver& o) { o.onNoteRetired(i); });
    }
}

// During the lead-in this answers the run's measure, not the one the clock is in. Otherwise moving
// right by one from measure 5 would land on 5 again.
int32_t PlayCore::currentMeasure() const {
    if (measures_.empty()) return 0;
    const int32_t at = measures_.measureAt(clock);
    if (practice_.active() && at < runMeasure_ && clock < measures_[runMeasure_].startMs) return runMeasure_;
    return at;
}

void PlayCore::moveMeasure(int32_t delta) {
    if (!practice_.active() || !paused_ || countIn_.running() || measures_.empty()) return;
    const int32_t target = measures_.clamp(currentMeasure() + delta);
    // An A mark waits for its B across moves: A, Right, Right, B loops the measures between.
    const std::optional<int32_t> marked = practice_.markedStart();
    practice_.clearLoop();
    if (marked) practice_.markStart(*marked);
    practice_.setFrom(target);
    // The play is still paused here, so startRun only notes the move and goOn places the music.
    startRun(target, lastWallMs_);
}

void PlayCore::markLoopStart() {
    if (practice_.active()) practice_.markStart(currentMeasure());
}

void PlayCore::markLoopEnd() {
    if (!practice_.active()) return;
    practice_.markEnd(currentMeasure());
    fitToLoop();
}

// The run goes on where it is; fitToLoop gives back the notes after the old end.
void PlayCore::clearLoop() {
    if (!practice_.active()) return;
    practice_.clearLoop();
    fitToLoop();
}

void PlayCore::setSpeed(double speed) {
    if (!practice_.active()) return;
    practice_.setSpeed(speed);
    // Clock and music take the same speed, read back from practice_, or they would drift apart.
    playClock_.setNominalRate(practice_.speed());
    setMusicSpeed(practice_.speed());
}

void PlayCore::setAutoPlay(bool on) {
    if (!practice_.active() || settings_.autoPlay == on) return;
    settings_.autoPlay = on;
    // The hit windows are derived from the settings, so they must follow the switch.
    windows_ = windowsFor(settings_);
    tell([&](PlayObserver& o) { o.onAutoPlay(on); });
}
