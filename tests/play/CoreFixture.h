#pragma once
// The rules core alone on a lane built in the test: records at chosen times with speed 1 and a
// screen factor of 1, so an offset in screen units equals milliseconds to go. The music is a flag
// the test sets; every report is recorded.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "play/PlayCore.h"
#include "play/PlayLog.h"

namespace play_test {

class TestCore : public PlayCore {
  public:
    bool music = false;
    int musicStarts = 0;
    /// Seconds of the music being heard, when set.
    std::optional<double> heard;
    double latency = 0.0;
    std::vector<Exit> exits;
    std::vector<bool> voices;  ///< the keep flag of each full-combo voice played
    bool voicePlaying = false;

    /// With `modelMusic`, the music is heard where it plays at wall instant `wall` (set by the test),
    /// paused, resumed, moved and sped up by the hooks; else `heard` is the heard position.
    bool modelMusic = false;
    double wall = 0.0;
    double musicSpeed = 1.0;
    std::vector<double> playedFrom;  ///< seconds of every `playMusicFrom`
    int musicStops = 0;

    /// Seconds after which the modelled music has ended.
    double musicLength = 1e9;

    bool isPlay() const override {
        if (!modelMusic) return music;
        return music && heardMusicSeconds().value_or(0.0) < musicLength;
    }
    void startMusic() override {
        music = true;
        ++musicStarts;
        placed(0.0);
    }
    std::optional<double> heardMusicSeconds() const override {
        if (!modelMusic) return heard;
        if (!music) return std::nullopt;
        return musicPos_ + (running_ ? (wall - musicWall_) * 0.001 * musicSpeed : 0.0);
    }
    void pauseMusic() override {
        musicPos_ = heardMusicSeconds().value_or(0.0);
        running_ = false;
    }
    void resumeMusic() override {
        musicWall_ = wall;
        running_ = true;
    }
    void playMusicFrom(double seconds) override {
        music = true;
        playedFrom.push_back(seconds);
        placed(seconds);
    }
    void stopMusic() override {
        music = false;
        running_ = false;
        ++musicStops;
    }
    void setMusicSpeed(double speed) override {
        musicPos_ = heardMusicSeconds().value_or(musicPos_);
        musicWall_ = wall;
        musicSpeed = speed;
    }
    double outputLatency() const override { return latency; }
    bool isFullComboPlay() const override { return voicePlaying; }
    void playFullComboVoice(bool keep) override { voices.push_back(keep); }
    void leave(Exit exit) override { exits.push_back(exit); }

  private:
    void placed(double seconds) {
        musicPos_ = seconds;
        musicWall_ = wall;
        running_ = true;
    }
    double musicPos_ = 0.0;
    double musicWall_ = 0.0;
    bool running_ = false;
};

/// Records the reports that have no place in the play log.
struct Reports : PlayObserver {
    std::vector<bool> drumSounds;
    std::vector<int> shown;  ///< indexes shown in the last frame
    std::vector<double> shownOffsets;
    std::vector<int> retired;
    std::vector<int> balloonRemaining;
    int balloonEnds = 0;
    std::vector<bool> gogo;
    std::vector<double> errors;  ///< of every judgement
    void onDrum(DrumSide, bool sound) override { drumSounds.push_back(sound); }
    void onJudged(const Judgement& judgement) override { errors.push_back(judgement.error); }
    void onNoteShown(int32_t index, const NoteBase&, double offset, double, int) override {
        shown.push_back(index);
        shownOffsets.push_back(offset);
    }
    void onNoteRetired(int32_t index) override { retired.push_back(index); }
    void onBalloonHit(int32_t, const NoteBalloon&, int32_t remaining) override {
        balloonRemaining.push_back(remaining);
    }
    void onBalloonEnd() override { ++balloonEnds; }
    void onGogo(bool on) override { gogo.push_back(on); }
};

class CoreTest : public ::testing::Test {
  protected:
    /// A record of `kind` at `time` ms; long notes end at `end`.
    NoteBalloon& add(int32_t kind, float time, float end = 0.f, int32_t hitCount = 0, float speed = 1.f) {
        NoteBalloon& note = store_.emplace_back();
        note.kind = kind;
        note.time = time;
        note.endTime = end;
        note.hitCount = hitCount;
        note.speed = speed;
        note.bpm = 120.f;
        note.index = static_cast<int32_t>(notes_.size());
        notes_.emplace_back(&note);
        return note;
    }
    /// Starts the play on the records added so far; the last playable one is flagged `last`.
    void start(bool scrollMinus = true, bool scrollUsed = false, bool waiting = false) {
        for (auto it = store_.rbegin(); it != store_.rend(); ++it)
            if (NoteKind::isPlayable(it->kind)) {
                it->last = true;
                break;
            }
        settings_.scrollMinus = scrollMinus;
        settings_.d = 1.0;
        PlayCourse course;
        course.kind = 3;
        course.level = 8;
        course.scrollUsed = scrollUsed;
        for (const NoteBalloon& note : store_) course.hitNoteCount += NoteKind::isHitNote(note.kind) ? 1 : 0;
        core_->startPlay(&notes_, settings_, course);
        core_->addObserver(&reports_);
        if (!waiting) core_->state = PlayCore::Playing;
    }
    /// One hit at play time `clock`.
    void hitAt(double clock, int side) {
        core_->clock = clock;
        core_->onTaikoTouch(side);
    }
    /// One frame that moves the clock to `clock` without music (dt from the clock step).
    void frameTo(double clock, double wall = 0.0) {
        const double dt = (clock - core_->clock) / 1000.0;
        reports_.shown.clear();
        reports_.shownOffsets.clear();
        core_->step(dt, wall, true);
    }
    /// Lets every queued score gain land.
    int32_t landedScore() {
        core_->score.update(1.0);
        return core_->score.total;
    }
    std::vector<std::string> eventTypes() const {
        std::vector<std::string> types;
        for (const auto& e : log_->events())
            types.push_back(std::string(PlayLog::typeName(e.type)) + " " + std::to_string(e.index));
        return types;
    }

    /// A fresh core with no records (the settings are kept).
    void reset() {
        log_.reset();
        core_ = std::make_unique<TestCore>();
        log_ = std::make_unique<PlayLog>(*core_);
        store_.clear();
        notes_.clear();
        reports_ = Reports{};
    }
    TestCore& core() { return *core_; }
    const PlayLog& log() const { return *log_; }

    std::deque<NoteBalloon> store_;
    NoteList notes_;
    PlaySettings settings_;
    Reports reports_;
    std::unique_ptr<TestCore> core_ = std::make_unique<TestCore>();
    std::unique_ptr<PlayLog> log_ = std::make_unique<PlayLog>(*core_);
};

}  // namespace play_test
