// The play clock against the heard music, and hits judged at their own instants, at each frame
// rate: the densest demo course played by the rules with every note hit at the instant it is
// heard, on an exact sound card and on ones that drift ±1000 ppm with an output latency. The
// counters are the table: the clock less the heard position (largest and mean, from the music's
// first sample on) and the largest judged error, in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "chart/TjaReader.h"
#include "play/PlayCore.h"

namespace {

// The music on a sound card whose samples run `ppm` fast and are heard `latency` seconds after
// they are handed over; it starts when the rules ask for it.
class HeardPlay : public PlayCore {
  public:
    HeardPlay(double ppm, double latency) : rate_(1.0 + ppm * 1e-6), latency_(latency) {}
    double wallMs = 0.0;
    std::optional<double> startedAt;
    /// Seconds of music heard at wall instant `ms`.
    double heardAt(double ms) const { return (ms - *startedAt) * 0.001 * rate_ - latency_ * rate_; }

  protected:
    bool isPlay() const override { return startedAt.has_value(); }
    void startMusic() override { startedAt = wallMs; }
    std::optional<double> heardMusicSeconds() const override {
        return startedAt ? std::optional(heardAt(wallMs)) : std::nullopt;
    }
    double outputLatency() const override { return latency_; }

  private:
    double rate_;
    double latency_;
};

struct Card {
    double ppm;
    double latency;
};
constexpr Card kCards[] = {{0.0, 0.0}, {1000.0, 0.040}, {-1000.0, 0.0116}};
// Frame lengths of a machine that cannot keep a steady rate, in ms.
const std::vector<double> kUneven = {16.7, 8.3, 33.4, 6.9, 16.6, 2.1, 40.0, 11.1};

void BM_ClockAgainstHeardMusic(benchmark::State& state) {
    const int fps = int(state.range(0));  // 0: uneven frames
    const Card card = kCards[state.range(1)];
    TjaReader& reader = *TjaReader::getInstance();
    if (!reader.parseCourse(std::string(TAIKO_RESOURCE_DIR) + "/demo/hikari-no-matsuri/hikari-no-matsuri.tja",
                            4)) {
        state.SkipWithError("chart not read");
        return;
    }
    ParseData& lane = reader.lanes[TjaReader::LaneN];
    PlaySettings settings;
    settings.scrollMinus = true;
    settings.d = 1080.0 * 73.0 / 1280.0;
    // Uneven frames come from a director asking for 60 a second.
    settings.frameMs = 1000.0 / (fps > 0 ? fps : 60);
    PlayCourse course;
    course.kind = 4;
    course.hitNoteCount = lane.hitNoteCount;
    course.scrollUsed = lane.scrollUsed;
    double worstHeard = 0.0, sumHeard = 0.0, worstError = 0.0;
    int64_t heardFrames = 0, judged = 0, great = 0;
    struct Errors : PlayObserver {
        std::vector<Judgement> seen;
        void onJudged(const Judgement& j) override { seen.push_back(j); }
    };
    for (auto _ : state) {
        for (NotePtr& note : lane.notes) note->removed = note->passed = false;
        HeardPlay play(card.ppm, card.latency);
        Errors errors;
        play.startPlay(&lane.notes, settings, course);
        play.addObserver(&errors);
        play.step(0.0, 0.0, true);
        size_t next = 0;
        for (int i = 0; play.state != PlayCore::Leaving && i < 2000000; ++i) {
            const double step = fps > 0 ? 1000.0 / fps : kUneven[size_t(i) % kUneven.size()];
            // Every note is hit at the instant it is heard, on the frame that first can.
            if (play.startedAt) {
                for (; next < lane.notes.size(); ++next) {
                    const NoteBase& note = *lane.notes[next];
                    if (!NoteKind::isHitNote(note.kind)) continue;
                    const double at =
                        *play.startedAt + card.latency * 1000.0 + note.time / (1.0 + card.ppm * 1e-6);
                    if (at > play.wallMs + step) break;
                    play.onTaikoTouch(NoteKind::isKatsu(note.kind) ? DrumSide::KatsuLeft : DrumSide::DonLeft,
                                      at);
                    if (NoteKind::isBig(note.kind))
                        play.onTaikoTouch(
                            NoteKind::isKatsu(note.kind) ? DrumSide::KatsuRight : DrumSide::DonRight, at);
                }
            }
            play.wallMs += step;
            play.step(step / 1000.0, play.wallMs, true);
            if (play.startedAt && play.heardAt(play.wallMs) >= 0) {
                const double off = std::abs(play.clock - play.heardAt(play.wallMs) * 1000.0);
                worstHeard = std::max(worstHeard, off);
                sumHeard += off;
                ++heardFrames;
            }
            if (next >= lane.notes.size() && play.finished()) break;
        }
        for (const Judgement& j : errors.seen) {
            worstError = std::max(worstError, std::abs(j.error));
            great += j.grade == Grade::Great;
            ++judged;
        }
    }
    state.counters["clock_heard_max_ms"] = worstHeard;
    state.counters["clock_heard_mean_ms"] = heardFrames ? sumHeard / double(heardFrames) : 0.0;
    state.counters["error_max_ms"] = worstError;
    state.counters["great_share"] = judged ? double(great) / double(judged) : 0.0;
    state.counters["judged"] = double(judged);
    state.counters["heard_frames"] = double(heardFrames);
    TjaReader::destroyInstance();
}
// Frames per second (0 for uneven frames) and the sound card: exact, +1000 ppm with 40 ms,
// −1000 ppm with 11.6 ms.
BENCHMARK(BM_ClockAgainstHeardMusic)
    ->ArgsProduct({{30, 60, 75, 120, 144, 240, 0}, {0, 1, 2}})
    ->ArgNames({"fps", "card"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
