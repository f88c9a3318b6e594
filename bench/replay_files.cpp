// Replays: reading one long play's file (ten minutes at twelve hits a second), and what the
// course panel pays the first time it asks the replays folder for a best: reading the last 20
// plays and the best of 100 courses.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "library/ReplayStore.h"
#include "play/ReplayFile.h"

namespace {

Replay longPlay(int course, int score) {
    Replay replay;
    replay.chartPath = "/charts/song " + std::to_string(course) + ".tja";
    replay.chartHash = std::string(64, 'a');
    replay.course = course % 5;
    replay.totals.score = score;
    for (int i = 0; i < 7200; ++i)
        replay.inputs.push_back({static_cast<DrumSide>(1 + i % 4), -1000.0 + i * 83.333333, 0, false, i * 5});
    return replay;
}

void BM_ReadLongReplay(benchmark::State& state) {
    const std::string bytes = ReplayFile::format(longPlay(0, 1));
    for (auto _ : state) {
        Replay replay;
        std::string error;
        if (!ReplayFile::parse(bytes, replay, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ReadLongReplay)->Unit(benchmark::kMillisecond);

void BM_FirstBestLookup(benchmark::State& state) {
    // A folder of this run's own: runs side by side never share one.
    std::string folder = (std::filesystem::temp_directory_path() / "taiko-bench-replays-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    {
        ReplayStore store(folder);
        std::string error;
        bool saved = true;
        for (int course = 0; course < 100; ++course)
            saved = saved && !store.save(longPlay(course, 1000 + course), error).empty();
        for (int i = 0; i < 20; ++i) saved = saved && !store.save(longPlay(i, i), error).empty();
        if (!saved) {
            std::filesystem::remove_all(folder);
            state.SkipWithError(error.c_str());
            return;
        }
    }
    for (auto _ : state) {
        ReplayStore store(folder);
        benchmark::DoNotOptimize(store.bestFile("/charts/song 7.tja", 2));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FirstBestLookup)->Unit(benchmark::kMillisecond);

}  // namespace
