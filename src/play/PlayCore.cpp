#include "play/PlayCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "library/Song.h"

namespace {

double endTimeOf(const NoteBase& note) {
    return static_cast<const NoteYellow&>(note).endTime;
}

// A record this far behind the clock has left the play, whatever its speed: under a scroll near 0
// it would stand at the judgement point for ever and the play would never end.
constexpr double kGoneAfterMs = 4000.0;
// The longest time the clock runs before the first record reaches the judgement point.
constexpr double kMaxLeadInMs = 10000.0;

bool longGone(const NoteBase& note, double clock) {
    // A long note that the parse left open has no end of its own.
    const double end =
        NoteKind::isLongNote(note.kind) ? std::max<double>(note.time, endTimeOf(note)) : note.time;
    return clock - end > kGoneAfterMs;
}

/// The record the reader marked as the last that ends the play, or null.
const NoteBase* markedLast(const NoteList* notes) {
    if (!notes) return nullptr;
    const auto last = std::find_if(notes->rbegin(), notes->rend(), [](const NotePtr& n) { return n->last; });
    return last != notes->rend() ? last->get() : nullptr;
}

}  // namespace

void PlayCore::startPlay(NoteList* notes, const PlaySettings& settings, const PlayCourse& course) {
    notes_ = notes;
    lanes_ = {notes, nullptr, nullptr};
    branching_ = false;
    lastNote_ = markedLast(notes_);
    measures_ = notes ? MeasureMap(*notes) : MeasureMap();
    begin(settings, course);
}

void PlayCore::startPlay(const std::array<NoteList*, kBranchCount>& lanes, const PlaySettings& settings,
                         const PlayCourse& course) {
    if (!settings.branches) {
        startPlay(lanes[0], settings, course);
        return;
    }
    route_.start({lanes[0], lanes[1], lanes[2]});
    notes_ = &route_.walked();
    lanes_ = lanes;
    branching_ = true;
    lastNote_ = route_.lastPlayable();
    measures_ = lanes[0] ? MeasureMap(*lanes[0]) : MeasureMap();
    begin(settings, course);
}

void PlayCore::begin(const PlaySettings& settings, const PlayCourse& course) {
    songs_ = nullptr;
    songIndex_ = 0;
    settings_ = settings;
    course_ = course;
    frameCount_ = 0;
    branchInForce_ = Branch::Normal;
    practice_ = Practice{};
    runMeasure_ = 0;
    paused_ = false;
    countIn_.stop();
    movedWhilePaused_ = false;
    playClock_.setNominalRate(1.0);
    resetRun();
    windows_ = windowsFor(settings_);
    rules_ = makeFrameRules(settings_.scrollMinus, settings_.d);
    currentBpm_ = course_.bpm;
    score.setCourse(course_.scoreInit, course_.scoreDiff);
    gauge.calcGaugePoint(course_.kind, course_.level, course_.hitNoteCount);
    score.onGain = [this](int32_t points) {
        route_.counts().score += points;
        tell([&](PlayObserver& o) { o.onScoreGain(points); });
    };
    score.onTotal = [this](int32_t oldTotal, int32_t newTotal) {
        tell([&](PlayObserver& o) { o.onScoreTotal(oldTotal, newTotal); });
    };
}

BranchRoute::LanePlace PlayCore::placeOf(int32_t index) const {
    if (branching_) return route_.placeOf(index);
    return {Branch::Normal, index};
}

void PlayCore::decideBranches(double at) {
    while (const std::optional<BranchDecision> decision = route_.decide(at)) {
        if (decision->changed()) lastNote_ = route_.lastPlayable();
        tell([&](PlayObserver& o) { o.onBranchDecided(*decision); });
    }
}

void PlayCore::startDanPlay(std::vector<DanSong>& songs, const std::vector<Exam>& exams,
                            const PlaySettings& settings, const PlayCourse& course) {
    startPlay(songs.empty() ? nullptr : &songs.front().notes, settings, course);
    if (songs.empty()) return;
    songs_ = &songs;
    exams_ = &exams;
    score.setCourse(songs.front().scoreInit, songs.front().scoreDiff);
    dan_.start(songs, exams);
    // The tally counts before the screen hears of a judgement, so a panel shows the new count.
    removeObserver(&dan_);
    observers_.insert(observers_.begin(), &dan_);
}

void PlayCore::beginSong(int32_t index) {
    songIndex_ = index;
    const DanSong& song = (*songs_)[index];
    notes_ = &(*songs_)[index].notes;
    lastNote_ = markedLast(notes_);
    cursor_ = 0;
    endTimer_ = 0.0;
    finishTimer_ = 0.0;
    finished_ = false;
    // Its own music starts when its clock reaches the cue.
    musicStarted_ = false;
    longNoteHits_ = 0;
    currentBalloon_ = nullptr;
    // The next song's clock starts before this one's: a big note still waiting is settled now.
    if (pendingBig_.waiting()) resolveBig(false);
    if (gogoOn_) setGogo(false);
    score.setCourse(song.scoreInit, song.scoreDiff);
    dan_.startSong(index);
    state = Waiting;
    tell([&](PlayObserver& o) { o.onSongStart(index); });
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
    int32_t crown = Crown::Played;
    if (gauge.isClear()) crown = Crown::Cleared;
    if (gauge.value >= 100.f) crown = Crown::SoulFull;
    // A course with nothing to hit (its body did not parse) is played, not a full combo.
    if (gauge.counts[gaugeCode(Grade::Bad)] == 0 && course_.hitNoteCount > 0) crown = Crown::FullCombo;
    return crown;
}

double PlayCore::lengthOf(const NoteBase& note) const {
    if (!NoteKind::isLongNote(note.kind)) return 0.0;
    // A 1000 ms roll at speed 1 with d at 0.5 is 500 units long; a negative speed gives a negative
    // length.
    return (endTimeOf(note) - static_cast<double>(note.time)) * note.speed * settings_.d;
}

double PlayCore::endOffsetOf(const NoteBase& note, double at) const {
    return screenOffset(endTimeOf(note), note.speed, at, settings_.d);
}

void PlayCore::step(double dt, double wallMs, bool visible) {
    ++frameCount_;
    stepping_ = true;
    frameWallMs_ = wallMs;
    // The frame that ends a count-in starts the clock from its instant.
    const bool goesOn = state == Playing && paused_ && countIn_.over(wallMs);
    if (goesOn) goOn(wallMs);
    const double clockDt = goesOn ? 0.0 : dt;
    const double prevClock = clock;
    score.update(dt);
    rollNumber_.update(dt);
    if (homePressed_ && state == Playing) exitTo(Exit::Home);
    if (visibleFrames_ <= 1 && visible) {
        if (visibleFrames_ == 1 && !buildScreen()) state = Halted;
        ++visibleFrames_;
    }
    noteAnimTimer_ += dt;
    if (pendingBig_.expired(clock)) resolveBig(false);

    if (state == Waiting) {
        if (input_) input_->feed(*this, clock);
        if (visible) startClock(wallMs);
    } else if (state == Playing && !paused_) {
        advanceClock(clockDt, wallMs);
        if (input_) input_->feed(*this, clock);
        if (branching_) decideBranches(clock);
        if (!endCheck(dt)) scanFrom(prevClock);
    } else if (state == Between) {
        if (input_) input_->feed(*this, clock);
        cardTimer_ += dt;
        if (cardTimer_ >= kCardSeconds) beginSong(songIndex_ + 1);
    }
    lastWallMs_ = wallMs;

    if (finished_ && state != Leaving) {
        const double before = finishTimer_;
        finishTimer_ += dt;
        const double at = settings_.fullComboVoiceDelay * 0.001;
        const bool lastSong = !songs_ || songIndex_ + 1 >= static_cast<int32_t>(songs_->size());
        if (lastSong && gauge.counts[gaugeCode(Grade::Bad)] == 0 && settings_.fullComboVoice &&
            finishTimer_ > at && at >= before)
            playFullComboVoice(
                std::visit([](const auto& rules) { return rules.kWaitsForFullComboVoice; }, rules_));
    }
    // Automatic play drums in the music's time: a roll gets as many hits at any speed.
    if (settings_.autoPlay && !finished_ && !paused_)
        std::visit([&](const auto& rules) { autoPlay(rules, clockDt * speed(), prevClock); }, rules_);
    if (state == Playing && !paused_ && practice_.passDone(clock, measures_)) {
        practice_.countPass();
        // The pass's last gains land in its totals.
        score.update(Score::kLandingDelay);
        tell([&](PlayObserver& o) { o.onLoopPass(practice_.passes()); });
        startRun(practice_.runMeasure(), wallMs);
    }
    stepping_ = false;
}

void PlayCore::startClock(double wallMs) {
    state = Playing;
    if (practice_.active()) {
        startRun(practice_.runMeasure(), wallMs);
        return;
    }
    clock = firstClock();
    playClock_.reset(clock, wallMs);
    shownClock_ = clock;
    scannedClock_ = clock;
}

double PlayCore::firstClock() const {
    if (!notes_ || notes_->empty()) return clock;
    const NoteBase& first = *notes_->front();
    // A first record that does not move ("#SCROLL 0", a theme without a lane width) needs no
    // lead-in; dividing by its zero speed would start the clock at minus infinity.
    const double travel = settings_.d * first.speed;
    const double t0 = travel > 0 ? first.time - 1440.0 / travel : 0.0;
    // A crawling first record (BPM:1e-9) would start the clock centuries before it.
    double at = std::min(std::max(t0, first.time - kMaxLeadInMs), -2000.0);
    if (settings_.scoreOffset > 0) at -= settings_.scoreOffset * 1000.0;
    // Frames of a steady rate then meet the instant the music must start exactly, so that
    // the clock is on the music from its first sample.
    const double musicCue = musicStartClock() - outputLatency() * 1000.0 * speed();
    const double frameClockMs = settings_.frameMs * speed();
    if (frameClockMs > 0 && at < musicCue)
        at = musicCue - std::ceil((musicCue - at) / frameClockMs - 1e-9) * frameClockMs;
    return at;
}

void PlayCore::advanceClock(double dt, double wallMs) {
    // The owner may have moved the clock; it goes on from there.
    if (clock != shownClock_) {
        playClock_.set(clock);
        scannedClock_ = clock;
    }
    const double start = musicStartClock();
    std::optional<double> heard;
    if (musicStarted_) {
        if (const std::optional<double> seconds = heardMusicSeconds()) heard = start + *seconds * 1000.0;
    }
    const double elapsedMs = dt * 1000.0;
    const double before = clock;
    playClock_.update(wallMs, elapsedMs, heard);
    // To the nanosecond: a note on the instant of a frame is crossed in that frame, whatever the
    // rounding of the sums of frame times.
    clock = std::round(playClock_.now() * 1e6) * 1e-6;
    // The music starts one output latency early, so that its first sample is heard as the clock
    // reaches its start: in the last frame before the clock would pass that cue (by this frame's
    // length or the nominal one, the longer), the clock put forward onto the cue (by less than a
    // frame, before anything is heard; frames of a steady rate meet it exactly). A clock that
    // went past it in one long frame is slewed onto the music.
    const double cue = start - outputLatency() * 1000.0 * speed();
    const double nextMs = std::max(elapsedMs, settings_.frameMs) * speed();
    if (!musicStarted_ && before < cue && cue < clock + nextMs - 1e-6) {
        if (clock < cue) playClock_.set(clock = cue);
        musicStarted_ = true;
        startMusic();
        // Its first sample is heard one latency from now; without music the clock's start counts.
        // A dan course's later songs keep the first one's.
        if (!musicStartWall_)
            musicStartWall_ =
                isPlay() ? wallMs + outputLatency() * 1000.0 : wallMs + (start - clock) / playClock_.rate();
    }
    shownClock_ = clock;
}

bool PlayCore::endCheck(double dt) {
    const bool atEnd = !notes_ || cursor_ >= static_cast<int32_t>(notes_->size()) || finishTimer_ > 5.0;
    if (!atEnd) return false;
    endTimer_ += dt;
    if (isPlay() || isFullComboPlay() || endTimer_ <= 3.0) return false;
    if (songs_ && songIndex_ + 1 < static_cast<int32_t>(songs_->size())) {
        state = Between;
        cardTimer_ = 0.0;
        tell([&](PlayObserver& o) { o.onSongEnd(songIndex_); });
        return true;
    }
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

void PlayCore::crossing(const NoteBase& note, int32_t index) {
    if (branching_) {
        route_.crossed(note);
        const Branch branch = route_.placeOf(index).lane;
        if (note.kind == NoteKind::BranchStart && branch != branchInForce_) {
            const Branch before = std::exchange(branchInForce_, branch);
            tell([&](PlayObserver& o) { o.onBranchInForce(branch, before); });
        }
    }
    currentBpm_ = note.bpm;
    tell([&](PlayObserver& o) { o.onTempo(note.bpm); });
    if (gogoOn_ && !note.gogo) setGogo(false);
    if (!gogoOn_ && note.gogo) setGogo(true);
}

void PlayCore::setGogo(bool on) {
    gogoOn_ = on;
    tell([&](PlayObserver& o) { o.onGogo(on); });
}

int32_t PlayCore::bounceFrame() {
    if (combo.count <= 49) return 0;
    const double beat = 60.0 / currentBpm_;
    if (!(beat > 0)) return 0;
    const int frame = static_cast<int>(noteAnimTimer_ / beat);
    if (frame <= 1) return frame;
    noteAnimTimer_ -= 2 * beat;
    return 0;
}

void PlayCore::scanFrom(double prevClock) {
    std::visit([&](const auto& rules) { scan(rules, prevClock); }, rules_);
}

template <typename Rules>
void PlayCore::scan(const Rules& rules, double prevClock) {
    if (!notes_) return;
    bool keep = false;
    const int32_t count = static_cast<int32_t>(notes_->size());
    for (int32_t i = cursor_; i < count; ++i) {
        NoteBase& note = *(*notes_)[i];
        const double speed = note.speed;
        const double x = offsetOf(note, clock);
        // Records beyond the right edge: none later can be nearer unless scrolls change.
        if (rules.beyondRight(speed, x)) {
            if (!course_.scrollUsed) break;
            continue;
        }
        if (rules.beyondLeft(speed, x)) continue;

        if (rules.crossed(offsetOf(note, prevClock), x)) crossing(note, i);

        const double length = lengthOf(note);
        // Automatic play strikes what the clock crossed this frame after the scan: at a tempo so
        // high that a crossed note is already far off the screen, it still waits for that strike.
        const bool struckNext = settings_.autoPlay && !note.removed && NoteKind::isHitNote(note.kind) &&
                                rules.passed(note.time, note.speed, prevClock, clock);
        const bool retire =
            !struckNext && (rules.retires(note, x, length, clock, windows_.bad()) || longGone(note, clock));
        bool show = !retire;
        if (retire && !keep) {
            ++cursor_;
            if (!note.removed) {
                if (NoteKind::isHitNote(note.kind)) passNote(i);
                tell([&](PlayObserver& o) { o.onNoteRetired(i); });
                removeNote(note);
            }
        } else if (retire && rules.kKeepsRetiredShown) {
            show = true;  // a record behind one still shown waits its turn, shown
        }

        if (show) {
            if (!note.removed) {
                const bool past = (speed > 0 && x < 0) || (speed < 0 && x > 0);
                if (NoteKind::isHitNote(note.kind) && past && !windows_.canStillHit(clock - note.time) &&
                    windows_.canStillHit(prevClock - note.time))
                    passNote(i);
                // Drawn at the display's clock; judged at the play's.
                const double drawnAt = clock - settings_.displayOffsetMs;
                const double drawnX = settings_.displayOffsetMs == 0.0 ? x : offsetOf(note, drawnAt);
                const double shown = NoteKind::isBalloon(note.kind)
                                         ? rules.balloonOffset(speed, drawnX, endOffsetOf(note, drawnAt))
                                         : drawnX;
                const int frame = bounceFrame();
                tell([&](PlayObserver& o) { o.onNoteShown(i, note, shown, length, frame); });
            }
            keep = true;
        }

        // Long-note ends, for records shown, retired or found removed.
        if (NoteKind::isBalloon(note.kind)) {
            if (rules.endsBalloon(static_cast<const NoteBalloon&>(note), currentBalloon_, prevClock, clock))
                endBalloon();
        } else if (NoteKind::isRoll(note.kind) && rules.passed(endTimeOf(note), speed, prevClock, clock)) {
            rollNumber_.rollEnded();
            tell([&](PlayObserver& o) { o.onRollEnd(i); });
        }
    }
    scannedClock_ = clock;
}

template <typename Rules>
void PlayCore::autoPlay(const Rules& rules, double dt, double prevClock) {
    if (!notes_) return;
    const AutoDrummer::Hit hit = [this](DrumSide side) { onTaikoTouch(side); };
    const int32_t count = static_cast<int32_t>(notes_->size());
    for (int32_t i = cursor_; i < count; ++i) {
        const NoteBase& note = *(*notes_)[i];
        if (note.removed) continue;
        if (rules.autoWalkEnds(note, clock)) break;
        if (NoteKind::isHitNote(note.kind)) {
            if (rules.passed(note.time, note.speed, prevClock, clock)) autoDrummer_.strike(note.kind, hit);
        } else if (NoteKind::isLongNote(note.kind)) {
            if (rules.holding(note.time, endTimeOf(note), note.speed, clock))
                autoDrummer_.roll(note.kind, dt, hit);
        }
    }
}

bool PlayCore::drumSound(DrumSide side, double instantMs) {
    if (!settings_.taikoSound || !isDrumSide(side)) return false;
    if (!std::visit([](const auto& rules) { return rules.kLimitsDrumSounds; }, rules_)) return true;
    double& last = lastSoundMs_[isDon(side) ? 0 : 1];
    // Frames of 1/60 s apart sum to a hair under the gap: they still sound both.
    if (instantMs - last < kDrumSoundGapMs - 1e-6) return false;
    last = instantMs;
    return true;
}

void PlayCore::onTaikoTouch(DrumSide side, double instantMs) {
    if (input_ || paused_) return;
    hit(side, clockAt(instantMs), instantMs);
}

void PlayCore::hitAt(DrumSide side, double at) {
    // The wall instant the play clock read `at`, which times the drum sound: back from the frame
    // being stepped, or on from the last one.
    const double wallMs = stepping_ ? frameWallMs_ : lastWallMs_;
    const double rate = playClock_.rate();
    hit(side, at, rate > 0 ? wallMs + (at - clock) / rate : wallMs);
}

void PlayCore::hit(DrumSide side, double at, double instantMs) {
    tell([&](PlayObserver& o) { o.onInput(side, at); });
    // A hit that comes after a decision's moment, before the frame that reaches it, counts for
    // the next decision.
    if (branching_ && state == Playing) decideBranches(at);
    // The second hit's time decides, not the frame it comes before.
    if (pendingBig_.expired(at)) resolveBig(false);
    if (pendingBig_.takes(side)) {
        resolveBig(true);
        return;
    }
    if (state == Playing) missBefore(at);
    const bool sound = drumSound(side, instantMs);
    tell([&](PlayObserver& o) { o.onDrum(side, sound); });
    const HitTarget target =
        std::visit([&](const auto& rules) { return walkForHit(rules, side, at); }, rules_);
    tell([&](PlayObserver& o) { o.onLaneFlash(side, target); });
}

bool PlayCore::gogoAt(double at) const {
    if (!notes_ || !(at > scannedClock_)) return gogoOn_;
    return std::visit(
        [&](const auto& rules) {
            bool gogo = gogoOn_;
            const int32_t count = static_cast<int32_t>(notes_->size());
            for (int32_t i = cursor_; i < count; ++i) {
                const NoteBase& note = *(*notes_)[i];
                if (rules.hitWalkEnds(note, at)) break;
                if (rules.crossed(offsetOf(note, scannedClock_), offsetOf(note, at))) gogo = note.gogo;
            }
            return gogo;
        },
        rules_);
}

void PlayCore::missBefore(double at) {
    const int32_t count = notes_ ? static_cast<int32_t>(notes_->size()) : 0;
    for (int32_t i = cursor_; i < count; ++i) {
        const NoteBase& note = *(*notes_)[i];
        if (note.time > at) break;
        if (NoteKind::isHitNote(note.kind) && !note.removed && !note.passed &&
            !windows_.canStillHit(at - note.time))
            passNote(i, at);
    }
}

template <typename Rules>
HitTarget PlayCore::walkForHit(const Rules& rules, DrumSide side, double at) {
    HitTarget target = HitTarget::None;
    const int32_t count = notes_ ? static_cast<int32_t>(notes_->size()) : 0;
    for (int32_t i = cursor_; i < count && target == HitTarget::None; ++i) {
        NoteBase& note = *(*notes_)[i];
        if (rules.hitWalkEnds(note, at)) break;
        if (note.removed) continue;
        const bool don = NoteKind::isDon(note.kind);
        if (don || NoteKind::isKatsu(note.kind)) {
            if (don ? !isDon(side) : !isKatsu(side)) continue;
            const std::optional<Grade> g = windows_.gradeFor(note.time - at);
            if (!g) continue;
            // A later note of the same colour within the good window is judged instead of a bad.
            if (*g == Grade::Bad && i + 1 < count) {
                const NoteBase& next = *(*notes_)[i + 1];
                if (!next.removed && (don ? NoteKind::isDon(next.kind) : NoteKind::isKatsu(next.kind)) &&
                    windows_.withinGood(next.time - at))
                    continue;
            }
            grade(i, *g, at);
            target = HitTarget::Note;
        } else if (NoteKind::isLongNote(note.kind)) {
            if (!(note.time <= at && at <= endTimeOf(note))) continue;
            if (NoteKind::isRoll(note.kind)) {
                touchYellowNote(i, side);
                target = HitTarget::Roll;
            } else if (isDon(side)) {
                note.kind == NoteKind::Balloon ? touchBalloonNote(i, at) : touchPotatoNote(i, at);
                target = HitTarget::Balloon;
            }
        }
    }
    return target;
}

void PlayCore::grade(int32_t index, Grade grade, double at) {
    NoteBase& note = *(*notes_)[index];
    Judgement j;
    j.index = index;
    j.note = &note;
    j.grade = grade;
    j.big = NoteKind::isBig(note.kind) && grade != Grade::Bad;
    j.prevCombo = combo.count;
    j.clock = at;
    j.error = at - note.time;
    if (grade == Grade::Bad)
        combo.reset();
    else
        combo.increment();
    j.combo = combo.count;
    j.gaugeBefore = gauge.value;
    route_.counts().judge(grade);
    gauge.addPoint(gaugeCode(grade));
    j.gaugeAfter = gauge.value;
    const bool gogo = gogoAt(at);
    if (grade != Grade::Bad && !j.big) score.addScore(scoreCode(grade), j.combo, false, gogo);
    tell([&](PlayObserver& o) { o.onJudged(j); });
    checkCondition();
    if (j.big) pendingBig_ = {note.kind, at, grade, j.combo, gogo, index};
    removeNote(note);
}

void PlayCore::resolveBig(bool doubled) {
    const PendingBig big = pendingBig_;
    const int32_t points = score.addScore(scoreCode(big.grade), big.combo, doubled, big.gogo);
    pendingBig_ = PendingBig{};
    tell([&](PlayObserver& o) { o.onBigResolved(big.index, doubled, points); });
}

void PlayCore::finish(const NoteBase& note) {
    if (&note != lastNote_) return;
    finished_ = true;
    finishTimer_ = 0.0;
}

void PlayCore::passNote(int32_t index, double at) {
    NoteBase& note = *(*notes_)[index];
    if (note.passed) return;
    Miss miss;
    miss.index = index;
    miss.note = &note;
    miss.prevCombo = combo.count;
    miss.gaugeBefore = gauge.value;
    miss.clock = at;
    gauge.addPoint(kMissGaugeCode);
    route_.counts().miss();
    miss.gaugeAfter = gauge.value;
    combo.reset();
    tell([&](PlayObserver& o) { o.onMissed(miss); });
    checkCondition();
    finish(note);
    note.passed = true;
}

void PlayCore::removeNote(NoteBase& note) {
    note.removed = true;
    finish(note);
}

void PlayCore::touchYellowNote(int32_t index, DrumSide side) {
    const NoteYellow& roll = static_cast<const NoteYellow&>(*(*notes_)[index]);
    ++rollHits_;
    ++route_.counts().rolls;
    score.addScore(200);
    if (rollNumber_.hit()) longNoteHits_ = 0;
    ++longNoteHits_;
    tell([&](PlayObserver& o) { o.onRollHit(index, roll, side, longNoteHits_); });
}

void PlayCore::touchBalloonNote(int32_t index, double at) {
    balloonHit(index, false, at);
}

void PlayCore::touchPotatoNote(int32_t index, double at) {
    balloonHit(index, true, at);
}

void PlayCore::balloonHit(int32_t index, bool potato, double at) {
    NoteBalloon& balloon = static_cast<NoteBalloon&>(*(*notes_)[index]);
    if (!currentBalloon_) {
        currentBalloon_ = &balloon;
        longNoteHits_ = 0;
        tell([&](PlayObserver& o) { o.onBalloonStart(index, balloon); });
    }
    ++longNoteHits_;
    ++route_.counts().rolls;
    if (longNoteHits_ < balloon.hitCount) {
        score.addScore(300);
        const int32_t remaining = balloon.hitCount - longNoteHits_;
        tell([&](PlayObserver& o) { o.onBalloonHit(index, balloon, remaining); });
        return;
    }
    const int32_t points = (!potato || at < balloon.bonusTime) ? 5000 : 1000;
    score.addScore(points);
    removeNote(balloon);
    currentBalloon_ = nullptr;
    tell([&](PlayObserver& o) { o.onBurst(index, balloon, points); });
}

void PlayCore::endBalloon() {
    currentBalloon_ = nullptr;
    tell([&](PlayObserver& o) { o.onBalloonEnd(); });
}

void PlayCore::checkCondition() {
    const int dancers = std::min(static_cast<int>(gauge.getClearRate() * 4) + 1, 5);
    const int whole = static_cast<int>(gauge.value);
    const bool full = whole > 99;
    const bool changed = full != soulShown_;
    soulShown_ = full;
    tell([&](PlayObserver& o) { o.onCondition(dancers, whole >= 100, changed, full); });
}
