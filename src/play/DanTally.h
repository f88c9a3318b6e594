#pragma once
// The counts of a dan course, per song and over the whole course, taken from what the rules
// report, and its exams judged on them.

#include <cstdint>
#include <vector>

#include "chart/DanSong.h"
#include "chart/Exam.h"
#include "play/DanExams.h"
#include "play/PlayObserver.h"

class DanTally : public PlayObserver {
  public:
    /// Starts over on `songs` (not owned; they outlive the tally) with the course's exams.
    void start(const std::vector<DanSong>& songs, const std::vector<Exam>& courseExams);
    /// The song at `index` begins: its counts start, its gauge from the one running.
    void startSong(int32_t index);

    int32_t song() const { return song_; }
    const std::vector<Exam>& courseExams() const { return courseExams_; }
    const DanCounts& total() const { return total_; }
    const std::vector<DanCounts>& songCounts() const { return songCounts_; }
    /// The course's exams, then each song's in song order, judged on what was counted so far.
    std::vector<ExamState> exams() const;
    /// Failed, passed or passed gold, over every exam.
    int32_t outcome(bool gaugeCleared) const;

    void onJudged(const Judgement& judgement) override;
    void onMissed(const Miss& miss) override;
    void onRollHit(int32_t index, const NoteYellow& roll, DrumSide side, int32_t count) override;
    void onBalloonHit(int32_t index, const NoteBalloon& balloon, int32_t remaining) override;
    void onBurst(int32_t index, const NoteBalloon& balloon, int32_t points) override;
    void onScoreGain(int32_t points) override;

  private:
    template <typename F>
    void count(F&& f) {
        f(total_);
        if (song_ >= 0 && song_ < static_cast<int32_t>(songCounts_.size())) f(songCounts_[song_]);
    }

    const std::vector<DanSong>* songs_ = nullptr;
    std::vector<Exam> courseExams_;
    std::vector<DanCounts> songCounts_;
    DanCounts total_;
    int32_t song_ = -1;
};
