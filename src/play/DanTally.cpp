/*
 * Books each reported event twice through `count`: in the course's total and in the current song's
 * counts. `start` comes first and `startSong` at each change of song, since `song_` decides which
 * song is credited. Exam states are not stored but worked out from the counts on every call.
 */
#include "play/DanTally.h"

#include <algorithm>

#include "play/Grade.h"

void DanTally::start(const std::vector<DanSong>& songs, const std::vector<Exam>& courseExams) {
    songs_ = &songs;
    courseExams_ = courseExams;
    songCounts_.assign(songs.size(), DanCounts{});
    total_ = DanCounts{};
    song_ = -1;
    // Needs `songCounts_` already sized. With no songs, index 0 is out of range and events reach
    // the total only.
    startSong(0);
}

void DanTally::startSong(int32_t index) {
    song_ = index;
    // The gauge is a level, not a sum: if the course stands at 60 percent, the new song reads 60
    // before its first note is judged.
    if (index >= 0 && index < static_cast<int32_t>(songCounts_.size()))
        songCounts_[index].gauge = total_.gauge;
}

std::vector<ExamState> DanTally::exams() const {
    std::vector<ExamState> states;
    auto add = [&](const Exam& exam, int32_t song, const DanCounts& counts) {
        ExamState& state = states.emplace_back();
        state.exam = exam;
        state.song = song;
        state.value = examValue(exam.type, counts);
        state.outcome = judgeExam(exam, state.value);
        state.broken = examBroken(exam, state.value);
    };
    for (const Exam& exam : courseExams_) add(exam, -1, total_);
    if (!songs_) return states;
    for (size_t i = 0; i < songs_->size() && i < songCounts_.size(); ++i)
        for (const Exam& exam : (*songs_)[i].exams) add(exam, static_cast<int32_t>(i), songCounts_[i]);
    return states;
}

int32_t DanTally::outcome(bool gaugeCleared) const {
    std::vector<ExamOutcome> outcomes;
    for (const ExamState& state : exams()) outcomes.push_back(state.outcome);
    return danOutcome(outcomes, gaugeCleared);
}

void DanTally::onJudged(const Judgement& j) {
    count([&](DanCounts& c) {
        if (j.grade == Grade::Great)
            ++c.great;
        else if (j.grade == Grade::Good)
            ++c.good;
        else
            ++c.bad;
        // The combo falls back during play, so only its highest value is kept, while the gauge
        // below is simply overwritten.
        c.maxCombo = std::max(c.maxCombo, j.combo);
        c.gauge = j.gaugeAfter;
    });
}

void DanTally::onMissed(const Miss& miss) {
    count([&](DanCounts& c) {
        ++c.bad;
        c.gauge = miss.gaugeAfter;
    });
}

void DanTally::onRollHit(int32_t, const NoteYellow&, DrumSide, int32_t) {
    count([](DanCounts& c) { ++c.rolls; });
}

void DanTally::onBalloonHit(int32_t, const NoteBalloon&, int32_t) {
    count([](DanCounts& c) { ++c.rolls; });
}

// The burst is one more roll hit; its points are not added here, as the score grows only in
// `onScoreGain`.
void DanTally::onBurst(int32_t, const NoteBalloon&, int32_t) {
    count([](DanCounts& c) { ++c.rolls; });
}

void DanTally::onScoreGain(int32_t points) {
    count([&](DanCounts& c) { c.score += points; });
}
