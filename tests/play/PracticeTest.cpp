// Pause, retry and practice on the rules core: the clock stands still while paused and goes on after
// a three-beat count-in; a practice starts at a measure, loops a passage and runs at a speed in the
// music's time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "CoreFixture.h"
#include "play/MeasureMap.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

struct Hit {
    double wallMs;
    int side;
};

/// The counts of every finished loop pass.
struct Passes : PlayObserver {
    const PlayCore* core = nullptr;
    std::vector<std::array<int32_t, 3>> counts;
    void onLoopPass(int32_t) override { counts.push_back(core->gauge.counts); }
};

class PracticeTest : public play_test::CoreTest {
  protected:
    /// Five measures of 2000 ms (bar lines at 0 … 8000), a don every 500 ms from 0 to 9500; the
    /// third measure is in go-go time.
    void chart() {
        for (int bar = 0; bar < 5; ++bar) {
            add(NoteKind::Barline, bar * 2000.f).gogo = bar == 2;
            for (int beat = 0; beat < 4; ++beat)
                add(NoteKind::Don, bar * 2000.f + beat * 500.f).gogo = bar == 2;
        }
    }
    /// A waiting play of music `seconds` long, modelled as heard.
    void startWithMusic(double seconds = 10.0) {
        start(true, false, true);
        core().modelMusic = true;
        core().musicLength = seconds;
    }
    /// One frame of 1/60 s; hits due by its instant come first, at their own instants.
    void frame() {
        const double next = wall_ + kFrameMs;
        // The player waits while the play stands still.
        for (; !core().isPaused() && nextHit_ < hits_.size() && shifted(hits_[nextHit_]) <= next;
             ++nextHit_) {
            core().wall = shifted(hits_[nextHit_]);
            core().onTaikoTouch(hits_[nextHit_].side, shifted(hits_[nextHit_]));
        }
        wall_ = next;
        core().wall = wall_;
        const bool paused = core().isPaused();
        core().step(kFrameMs / 1000.0, wall_, true);
        // Hits after a pause come later by as much as the play stood still.
        if (paused && !core().isPaused()) shift_ += wall_ - pausedAt_;
    }
    /// Frames until the play leaves, `until` holds or `limit` frames ran.
    void run(
        const std::function<bool()>& until = [] { return false; }, int limit = 60 * 120) {
        for (int i = 0; i < limit && core().exits.empty() && !until(); ++i) frame();
    }
    void pauseNow() {
        pausedAt_ = wall_;
        core().pause(wall_);
    }
    double shifted(const Hit& hit) const {
        return hit.wallMs >= pausedAt_ ? hit.wallMs + shift_ : hit.wallMs;
    }
    /// Chart times of the notes judged, from event `from` on.
    std::vector<double> judgedTimes(size_t from = 0) const {
        std::vector<double> times;
        for (size_t i = from; i < log().events().size(); ++i)
            if (const auto& e = log().events()[i]; e.type != PlayLog::Type::Miss)
                times.push_back((*core_->notes())[e.index]->time);
        return times;
    }

    double wall_ = 0.0;
    std::vector<Hit> hits_;
    size_t nextHit_ = 0;
    double pausedAt_ = 1e300;
    double shift_ = 0.0;
};

TEST_F(PracticeTest, MeasuresComeFromTheBarLinesWithTheirGoGoTime) {
    chart();
    const MeasureMap map(notes_);
    ASSERT_EQ(map.size(), 5);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(map[i].startMs, i * 2000.0);
        EXPECT_DOUBLE_EQ(map[i].endMs, i * 2000.0 + 2000.0);
        EXPECT_EQ(map[i].gogo, i == 2) << i;
    }
    struct At {
        double ms;
        int32_t measure;
    };
    for (const At at : {At{-500, 0}, At{0, 0}, At{1999.9, 0}, At{2000, 1}, At{9999, 4}, At{60000, 4}})
        EXPECT_EQ(map.measureAt(at.ms), at.measure) << at.ms;
    EXPECT_EQ(map.clamp(-3), 0);
    EXPECT_EQ(map.clamp(7), 4);

    // Notes before the first bar line make a measure; the last reaches the last note's end.
    reset();
    add(NoteKind::Don, 0.f);
    add(NoteKind::Barline, 1000.f);
    add(NoteKind::Yellow, 1500.f, 4200.f);
    const MeasureMap open(notes_);
    ASSERT_EQ(open.size(), 2);
    EXPECT_DOUBLE_EQ(open[0].endMs, 1000.0);
    EXPECT_DOUBLE_EQ(open[1].endMs, 4200.0);
}

TEST(Practice, SpeedsKeepToTheirStepsAndLoopsToTheirMeasuresInOrder) {
    struct Speed {
        double asked;
        double kept;
        bool onStep;
    };
    for (const Speed c :
         {Speed{0.75, 0.75, true}, Speed{0.52, 0.5, false}, Speed{0.78, 0.8, false}, Speed{1.5, 1.5, true},
          Speed{2.0, 1.5, false}, Speed{0.1, 0.5, false}, Speed{std::nan(""), 1.0, false}}) {
        EXPECT_DOUBLE_EQ(Practice::stepSpeed(c.asked), c.kept) << c.asked;
        EXPECT_EQ(Practice::onStep(c.asked), c.onStep) << c.asked;
    }
    struct Loop {
        const char* text;
        std::optional<MeasureLoop> loop;
    };
    for (const Loop c : {Loop{"2:5", MeasureLoop{2, 5}}, Loop{"5:2", MeasureLoop{5, 2}},
                         Loop{"0:2", std::nullopt}, Loop{"2", std::nullopt}, Loop{"2:", std::nullopt},
                         Loop{"a:b", std::nullopt}, Loop{"2:3:4", std::nullopt}})
        EXPECT_EQ(Practice::parseLoop(c.text), c.loop) << c.text;

    Practice practice;
    MeasureMap measures;
    practice.start({4, std::nullopt, 1.0}, measures);
    EXPECT_EQ(practice.runMeasure(), 0) << "no measures to start at";
    // B before A, or B without A (from where the practice starts): the loop in order.
    practice.setFrom(3);
    practice.markStart(6);
    practice.markEnd(2);
    EXPECT_EQ(practice.loop(), (MeasureLoop{2, 6}));
    EXPECT_EQ(practice.runMeasure(), 2);
    practice.clearLoop();
    EXPECT_EQ(practice.runMeasure(), 2);
    practice.markEnd(5);
    EXPECT_EQ(practice.loop(), (MeasureLoop{2, 5}));
}

TEST_F(PracticeTest, APauseStopsTheClockAndMovesNoJudgementByAMillisecond) {
    // Sloppy hits on every note against the music; the same hits with a pause between two notes.
    const std::vector<double> errors = {-30, 12, 45, -80, 0, 100, -140, 7, 33, -12};
    std::vector<std::vector<double>> runs;
    for (bool withPause : {false, true}) {
        reset();
        chart();
        startWithMusic(12.0);
        hits_.clear();
        nextHit_ = 0;
        pausedAt_ = 1e300;
        shift_ = 0.0;
        wall_ = 0.0;
        // The clock starts at −2000 on the first frame's instant and runs on the music from 0.
        for (size_t i = 0; i < notes_.size(); ++i)
            if (notes_[i]->kind == NoteKind::Don)
                hits_.push_back({kFrameMs + 2000.0 + notes_[i]->time + errors[i % errors.size()], 1});
        run([&] { return withPause && core().clock >= 4200.0; });
        if (withPause) {
            pauseNow();
            const double stood = core().clock;
            std::vector<int32_t> beats;
            for (int i = 0; i < 60; ++i) frame();
            // A hit while paused is not judged.
            const size_t judged = log().events().size();
            core().onTaikoTouch(1, wall_);
            EXPECT_EQ(log().events().size(), judged);
            core().resume(wall_);
            run([&] {
                if (const auto left = core().countInBeatsLeft();
                    left && (beats.empty() || beats.back() != *left))
                    beats.push_back(*left);
                return !core().isPaused();
            });
            EXPECT_EQ(beats, (std::vector<int32_t>{3, 2, 1}));
            EXPECT_DOUBLE_EQ(core().clock, stood);
            // A second's frames and a 3-beat count-in at 120 BPM.
            EXPECT_NEAR(shift_, 1000.0 + 1500.0, kFrameMs + 1e-6);
        }
        run();
        runs.push_back(reports_.errors);
    }
    ASSERT_EQ(runs[0].size(), 20u);
    ASSERT_EQ(runs[1].size(), runs[0].size());
    for (size_t i = 0; i < runs[0].size(); ++i) EXPECT_NEAR(runs[1][i], runs[0][i], 1.0) << i;
}

TEST_F(PracticeTest, APracticeStartsAtItsMeasureAfterALeadInAndMovesWhilePaused) {
    settings_.autoPlay = true;
    chart();
    start(true, false, true);
    ASSERT_TRUE(core().startPractice({2, std::nullopt, 1.0}));
    frame();
    // The lead-in is the measure before; the music is placed where the clock is.
    EXPECT_DOUBLE_EQ(core().clock, 2000.0);
    EXPECT_EQ(core().currentMeasure(), 2);
    EXPECT_EQ(core().playedFrom, std::vector<double>{2.0});
    run();
    std::vector<double> times = judgedTimes();
    ASSERT_FALSE(times.empty());
    EXPECT_DOUBLE_EQ(times.front(), 4000.0);
    EXPECT_EQ(times.size(), 12u);
    EXPECT_EQ(core().gauge.counts[2], 0);

    // While paused, Left/Right and Page Up/Down move the run's start, within the course.
    reset();
    chart();
    start(true, false, true);
    core().modelMusic = true;
    ASSERT_TRUE(core().startPractice({0, std::nullopt, 1.0}));
    run([&] { return core().clock >= 1000.0; });
    pauseNow();
    struct Move {
        int32_t delta;
        int32_t measure;
    };
    for (const Move move : {Move{1, 1}, Move{4, 4}, Move{-1, 3}, Move{-4, 0}, Move{3, 3}}) {
        core().moveMeasure(move.delta);
        EXPECT_EQ(core().currentMeasure(), move.measure) << move.delta;
    }
    EXPECT_DOUBLE_EQ(core().clock, 4000.0);
    const size_t moved = log().events().size();
    core().musicLength = 10.0;
    core().resume(wall_);
    run();
    times = judgedTimes(moved);
    ASSERT_FALSE(times.empty());
    EXPECT_DOUBLE_EQ(times.front(), 6000.0);
    // The music went on from the new place, not from where it was paused.
    EXPECT_EQ(core().playedFrom.back(), 4.0);
}

TEST_F(PracticeTest, ALoopRepeatsItsMeasuresWithFreshCountersUntilCleared) {
    settings_.autoPlay = true;
    chart();
    startWithMusic();
    Passes passes;
    passes.core = &core();
    core().addObserver(&passes);
    ASSERT_TRUE(core().startPractice({0, MeasureLoop{2, 1}, 1.0}));
    EXPECT_EQ(core().loop(), (MeasureLoop{1, 2}));
    run([&] { return core().loopPasses() == 3; });
    ASSERT_EQ(passes.counts.size(), 3u);
    for (const auto& counts : passes.counts) EXPECT_EQ(counts, (std::array<int32_t, 3>{8, 0, 0}));
    for (double time : judgedTimes()) {
        EXPECT_GE(time, 2000.0);
        EXPECT_LT(time, 6000.0);
    }
    EXPECT_TRUE(core().exits.empty());

    // Cleared, the run goes on to the end of the course.
    core().clearLoop();
    run();
    ASSERT_EQ(core().exits, std::vector<PlayCore::Exit>{PlayCore::Exit::Result});
    EXPECT_EQ(core().gauge.counts[0], 16);
    EXPECT_EQ(core().combo.max, 16);
}

TEST_F(PracticeTest, ALoopMarkedDuringThePlayRepeatsFromItsStartMark) {
    settings_.autoPlay = true;
    chart();
    startWithMusic();
    ASSERT_TRUE(core().startPractice({0, std::nullopt, 1.0}));
    run([&] { return core().clock >= 2500.0; });
    core().markLoopStart();
    EXPECT_EQ(core().loopStartMark(), 1);
    EXPECT_FALSE(core().loop());
    run([&] { return core().clock >= 4500.0; });
    const size_t retiredBefore = reports_.retired.size();
    core().markLoopEnd();
    EXPECT_EQ(core().loop(), (MeasureLoop{1, 2}));
    EXPECT_FALSE(core().loopStartMark());
    // The notes after the loop are left out, those shown reported gone.
    EXPECT_GT(reports_.retired.size(), retiredBefore);
    const size_t marked = log().events().size();
    run([&] { return core().loopPasses() == 2; });
    for (double time : judgedTimes(marked)) {
        EXPECT_GE(time, 2000.0);
        EXPECT_LT(time, 6000.0);
    }
}

TEST_F(PracticeTest, AtEverySpeedAutomaticPlayIsAFullComboInTheRunsLengthOverTheSpeed) {
    for (double speed : {0.5, 0.75, 1.0, 1.25}) {
        reset();
        settings_.autoPlay = true;
        chart();
        startWithMusic();
        wall_ = 0.0;
        ASSERT_TRUE(core().startPractice({0, std::nullopt, speed}));
        EXPECT_DOUBLE_EQ(core().musicSpeed, speed);
        run();
        ASSERT_EQ(core().exits, std::vector<PlayCore::Exit>{PlayCore::Exit::Result}) << speed;
        EXPECT_EQ(core().gauge.counts, (std::array<int32_t, 3>{20, 0, 0})) << speed;
        // From the first frame (clock −2000) to the last note (9500), in wall time.
        const double lastMs = double(log().events().back().frame - 1) * kFrameMs;
        EXPECT_NEAR(lastMs, 11500.0 / speed, kFrameMs) << speed;
        for (double error : reports_.errors) EXPECT_LE(std::abs(error), kFrameMs * speed) << speed;
    }
}

TEST_F(PracticeTest, PractisingFromHereKeepsThePauseAndPlaysFromTheCurrentMeasure) {
    settings_.autoPlay = true;
    chart();
    startWithMusic();
    run([&] { return core().clock >= 4600.0; });
    pauseNow();
    ASSERT_EQ(core().currentMeasure(), 2);
    ASSERT_TRUE(core().startPractice({core().currentMeasure(), std::nullopt, 0.75}));
    EXPECT_TRUE(core().isPaused());
    EXPECT_TRUE(core().isPractice());
    EXPECT_EQ(core().gauge.counts, (std::array<int32_t, 3>{0, 0, 0}));
    const size_t from = log().events().size();
    core().resume(wall_);
    run();
    const std::vector<double> times = judgedTimes(from);
    ASSERT_EQ(times.size(), 12u);
    EXPECT_DOUBLE_EQ(times.front(), 4000.0);
    EXPECT_DOUBLE_EQ(core().musicSpeed, 0.75);
}

TEST_F(PracticeTest, APlayOfBranchesPractisesLaneNAndADanCourseNone) {
    settings_.autoPlay = true;
    chart();
    start(true, false, true);
    // The same records on the three lanes, walked as branches.
    PlaySettings branching = settings_;
    branching.branches = true;
    core().startPlay({&notes_, &notes_, &notes_}, branching, core().course());
    ASSERT_TRUE(core().startPractice({3, std::nullopt, 1.0}));
    EXPECT_FALSE(core().settings().branches);
    EXPECT_EQ(core().notes(), &notes_);
    core().modelMusic = true;
    core().musicLength = 10.0;
    run();
    EXPECT_EQ(judgedTimes(), (std::vector<double>{6000, 6500, 7000, 7500, 8000, 8500, 9000, 9500}));

    reset();
    std::vector<DanSong> songs(1);
    const std::vector<Exam> exams;
    core().startDanPlay(songs, exams, settings_, PlayCourse{});
    EXPECT_FALSE(core().startPractice({0, std::nullopt, 1.0}));
    EXPECT_FALSE(core().isPractice());
}

TEST_F(PracticeTest, TheBackKeyLeavesAPausedPlayAndOneCountingIn) {
    for (bool countingIn : {false, true}) {
        reset();
        chart();
        start(true, false, true);
        run([&] { return core().clock >= 1000.0; });
        pauseNow();
        if (countingIn) core().resume(wall_);
        frame();
        core().backKey();
        EXPECT_EQ(core().exits, std::vector<PlayCore::Exit>{PlayCore::Exit::Back}) << countingIn;
        EXPECT_EQ(core().state, PlayCore::Leaving);
    }
}

TEST_F(PracticeTest, ASpeedChangedDuringThePlayKeepsTheClockOnTheMusic) {
    settings_.autoPlay = true;
    chart();
    startWithMusic();
    ASSERT_TRUE(core().startPractice({0, std::nullopt, 1.0}));
    run([&] { return core().clock >= 3000.0; });
    core().setSpeed(0.52);
    EXPECT_DOUBLE_EQ(core().speed(), 0.5);
    EXPECT_DOUBLE_EQ(core().musicSpeed, 0.5);
    run([&] { return core().clock >= 6000.0; });
    core().setSpeed(1.5);
    run([&] {
        EXPECT_NEAR(core().clock, core().heardMusicSeconds().value_or(0.0) * 1000.0, 1.0);
        return false;
    });
    ASSERT_EQ(core().exits, std::vector<PlayCore::Exit>{PlayCore::Exit::Result});
    EXPECT_EQ(core().gauge.counts, (std::array<int32_t, 3>{20, 0, 0}));
}

TEST_F(PracticeTest, RetryStartsThePlayOverFromItsBeginning) {
    settings_.autoPlay = true;
    chart();
    start(true, false, true);
    core().modelMusic = true;
    run([&] { return core().gauge.counts[0] >= 6; });
    core().restart();
    EXPECT_EQ(core().state, PlayCore::Waiting);
    EXPECT_EQ(core().gauge.counts, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(core().combo.count, 0);
    EXPECT_EQ(core().musicStops, 1);
    const size_t before = log().events().size();
    core().musicLength = 10.0;
    run();
    ASSERT_EQ(core().exits, std::vector<PlayCore::Exit>{PlayCore::Exit::Result});
    EXPECT_EQ(core().gauge.counts[0], 20);
    EXPECT_EQ(log().events().size() - before, 20u);
}

}  // namespace
