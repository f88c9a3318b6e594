// The whole play screen per frame, built from the built-in theme at 1280 x 720 and played by
// automatic play at 60 frames per second in the headless engine: the frame without drawing
// ("update") and with it (update and draw in the software renderer), with the render commands,
// draw calls and memory allocations per frame (over all frames, and over the second half once
// the effects have been made) and the peak memory of the process. On the densest
// demo course and on a generated 3,000-note chart whose "#SCROLL" changes every bar.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "app/GameData.h"
#include "chart/TjaReader.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "play/GameScene.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// Every allocation of the program is counted, so a frame's own allocations can be told. The
// replaced operators pair malloc with free, which the compiler cannot see across the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

namespace fs = std::filesystem;

// 3,000 notes, 16 to a bar at 150 BPM, in bars of don and katsu, big notes and short rolls; the
// scroll speed changes every bar, so the walk over the records never stops at the right edge.
std::string scrollChart() {
    std::string text = "TITLE:Scroll bench\nBPM:150\nCOURSE:Oni\nLEVEL:10\n#START\n";
    const char* bars[] = {"1122112211221122,\n", "1020304010203040,\n", "2211221122112211,\n"};
    const char* scrolls[] = {"#SCROLL 1\n", "#SCROLL 1.6\n", "#SCROLL 0.7\n", "#SCROLL 2.2\n"};
    int notes = 0;
    for (int bar = 0; notes < 3000; ++bar) {
        text += scrolls[bar % 4];
        text += bars[bar % 3];
        notes += bar % 3 == 1 ? 8 : 16;
    }
    return text + "#END\n";
}

long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

class PlayBench {
  public:
    explicit PlayBench(bool drawing) : drawing_(drawing) {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        engine_ = engine::createHeadlessEngine({1280.f, 720.f});
        if (!engine_) return;
        director.setBackend(&engine_->backend());
        Config::getInstance()->tk_auto_play = true;
        ThemeReader::getInstance()->checkDirectory("/nonexistent");
    }
    ~PlayBench() {
        engine::Director::getInstance().reset();
        engine_.reset();
        engine::TextureCache::getInstance().removeAllTextures();
        ThemeReader::destroyInstance();
        TjaReader::destroyInstance();
        GameData::destroyInstance();
        Config::destroyInstance();
    }
    bool ok() const { return engine_ != nullptr; }

    // A new play screen on the parsed course, with the screen built.
    void start() {
        engine::Director& director = engine::Director::getInstance();
        for (NotePtr& note : notes()) note->removed = note->passed = false;
        scene_ = GameScene::createScene();
        game_ = static_cast<GameScene*>(scene_->getChildren().front().get());
        if (director.getRunningScene())
            director.replaceScene(scene_.get());
        else
            director.runWithScene(scene_.get());
        director.setDrawingEnabled(false);
        for (int i = 0; i < 4; ++i) director.mainLoop();
        director.setDrawingEnabled(drawing_);
    }
    NoteList& notes() { return TjaReader::getInstance()->lanes[TjaReader::LaneN].notes; }
    bool finished() { return game_->cursor() >= static_cast<int32_t>(notes().size()); }

  private:
    bool drawing_;
    std::unique_ptr<engine::HeadlessEngine> engine_;
    engine::RefPtr<engine::Scene> scene_;
    GameScene* game_ = nullptr;
};

void runFrames(benchmark::State& state, const std::string& path, int kind, bool drawing) {
    PlayBench bench(drawing);
    if (!bench.ok()) {
        state.SkipWithError("no headless engine");
        return;
    }
    if (!TjaReader::getInstance()->parseCourse(path, kind)) {
        state.SkipWithError("chart not read");
        return;
    }
    bench.start();
    engine::Director& director = engine::Director::getInstance();
    long long frames = 0;
    long long allocated = 0;
    // Allocations of the second half of the frames, once effects and pictures have been made.
    const long long warmFrom = state.max_iterations / 2;
    long long warmAllocated = 0;
    double commands = 0.0;
    double draws = 0.0;
    for (auto _ : state) {
        const long long before = allocations.load();
        director.mainLoop();
        allocated += allocations.load() - before;
        if (frames >= warmFrom) warmAllocated += allocations.load() - before;
        commands += director.getRenderer().getCommandCount();
        draws += director.getRenderer().getDrawCallCount();
        ++frames;
        if (bench.finished()) {
            state.PauseTiming();
            bench.start();
            state.ResumeTiming();
        }
    }
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["records"] = static_cast<double>(bench.notes().size());
    state.counters["allocs/frame"] = static_cast<double>(allocated) / n;
    state.counters["warm_allocs/frame"] =
        frames > warmFrom ? static_cast<double>(warmAllocated) / static_cast<double>(frames - warmFrom) : 0.0;
    if (drawing) {
        state.counters["commands/frame"] = commands / n;
        state.counters["draws/frame"] = draws / n;
    }
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes()) / 1024.0;
    state.SetItemsProcessed(frames);
}

const std::string kDensest =
    std::string(TAIKO_RESOURCE_DIR) + "/demo/hikari-no-matsuri/hikari-no-matsuri.tja";

std::string writeScrollChart() {
    const fs::path file =
        fs::temp_directory_path() / ("play-screen-bench-" + std::to_string(getpid()) + ".tja");
    std::ofstream(file) << scrollChart();
    return file.string();
}

void BM_ScreenUpdateDensestDemo(benchmark::State& state) {
    runFrames(state, kDensest, 4, false);
}
// Whole plays over and over.
BENCHMARK(BM_ScreenUpdateDensestDemo)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ScreenFrameDensestDemo(benchmark::State& state) {
    runFrames(state, kDensest, 4, true);
}
// 40 s of play from the start: lead-in, the first notes and the dense middle.
BENCHMARK(BM_ScreenFrameDensestDemo)->Unit(benchmark::kMillisecond)->Iterations(2400);

void BM_ScreenUpdateScrollChart(benchmark::State& state) {
    const std::string chart = writeScrollChart();
    runFrames(state, chart, 3, false);
    fs::remove(chart);
}
BENCHMARK(BM_ScreenUpdateScrollChart)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ScreenFrameScrollChart(benchmark::State& state) {
    const std::string chart = writeScrollChart();
    runFrames(state, chart, 3, true);
    fs::remove(chart);
}
BENCHMARK(BM_ScreenFrameScrollChart)->Unit(benchmark::kMillisecond)->Iterations(2400);

}  // namespace
