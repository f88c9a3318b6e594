// The play rules per frame, without drawing: the densest demo course and a generated 3,000-note
// chart whose "#SCROLL" changes keep the walk from stopping at the right edge; both played by
// automatic play at 60 frames per second. And a whole `taiko-tool play --auto` run of a 2-minute
// chart, with its speed over real time (counter "x_realtime").

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/TjaReader.h"
#include "play/PlayCore.h"

namespace {

namespace fs = std::filesystem;

// 3,008 notes at 16 per bar, scroll speed changing every bar (188 bars, about 282 s at 160 BPM).
std::string scrollChart() {
    std::string text = "TITLE:Scroll\nBPM:160\nCOURSE:Oni\nLEVEL:10\n#START\n";
    const char* bars[] = {"1212121212121212,\n", "3412121212121212,\n", "1111222211112222,\n"};
    for (int bar = 0; bar * 16 < 3000; ++bar) {
        text += bar % 2 ? "#SCROLL 1.5\n" : "#SCROLL 0.75\n";
        text += bars[bar % 3];
    }
    return text + "#END\n";
}

// About 2 minutes: 64 bars at 128 BPM with notes, rolls and a balloon.
std::string twoMinuteChart() {
    std::string text = "TITLE:Two\nBPM:128\nCOURSE:Oni\nLEVEL:9\nBALLOON:10\n#START\n";
    for (int bar = 0; bar < 64; ++bar) {
        if (bar == 20) text += "#GOGOSTART\n";
        if (bar == 40) text += "#GOGOEND\n";
        text += bar == 30      ? "7000000000000008,\n"
                : bar % 8 == 7 ? "5000000000000008,\n"
                               : "1020102030401120,\n";
    }
    return text + "#END\n";
}

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "play-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    std::string write(const std::string& name, const std::string& text) const {
        const std::string file = path_ + "/" + name;
        std::ofstream(file) << text;
        return file;
    }
    bool ok() const { return !path_.empty(); }

  private:
    std::string path_;
};

// Steps automatic play frame by frame; a finished play starts over on the same records.
void runFrames(benchmark::State& state, const std::string& path, int kind) {
    TjaReader& reader = *TjaReader::getInstance();
    if (!reader.parseCourse(path, kind)) {
        state.SkipWithError("chart not read");
        return;
    }
    ParseData& lane = reader.lanes[TjaReader::LaneN];
    PlaySettings settings;
    settings.autoPlay = true;
    settings.scrollMinus = true;
    settings.d = 1080.0 * 73.0 / 1280.0;  // the built-in theme's lane
    PlayCourse course;
    course.kind = kind;
    course.level = reader.course.level;
    course.hitNoteCount = lane.hitNoteCount;
    course.scrollUsed = lane.scrollUsed;
    auto core = std::make_unique<PlayCore>();
    auto restart = [&] {
        for (NotePtr& note : lane.notes) note->removed = note->passed = false;
        core = std::make_unique<PlayCore>();
        core->startPlay(&lane.notes, settings, course);
        core->step(0.0, 0.0, true);
    };
    restart();
    int64_t frames = 0;
    int32_t plays = 0;
    for (auto _ : state) {
        core->step(1.0 / 60.0, 0.0, true);
        ++frames;
        if (core->cursor() >= static_cast<int32_t>(lane.notes.size()) && core->clock > 0) {
            state.PauseTiming();
            ++plays;
            restart();
            state.ResumeTiming();
        }
    }
    state.counters["records"] = static_cast<double>(lane.notes.size());
    state.counters["frames_per_play"] = plays > 0 ? static_cast<double>(frames) / plays : 0.0;
    state.SetItemsProcessed(frames);
    TjaReader::destroyInstance();
}

void BM_RulesFrameDensestDemo(benchmark::State& state) {
    runFrames(state, std::string(TAIKO_RESOURCE_DIR) + "/demo/hikari-no-matsuri/hikari-no-matsuri.tja", 4);
}
BENCHMARK(BM_RulesFrameDensestDemo);

void BM_RulesFrameScrollChart(benchmark::State& state) {
    TempFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    runFrames(state, folder.write("scroll.tja", scrollChart()), 3);
}
BENCHMARK(BM_RulesFrameScrollChart);

void BM_ToolAutoPlayTwoMinutes(benchmark::State& state) {
    TempFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string chart = folder.write("two.tja", twoMinuteChart());
    const std::string command =
        std::string(TAIKO_TOOL_PATH) + " play " + chart + " --course oni --auto > /dev/null";
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("taiko-tool play failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // 64 bars of 4 beats at 128 BPM, plus the lead-in and the end.
    const double songSeconds = 64 * 4 * 60.0 / 128.0;
    state.counters["x_realtime"] = songSeconds / (seconds / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ToolAutoPlayTwoMinutes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
