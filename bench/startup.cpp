// Start-up: from launch to a usable song select (the start screen's fade over, the list taking
// input) with 1,000 charts in the library, headless and drawing every frame as a window would.
// The start screen's own pauses pass in virtual time, so what is measured is the work.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "host/DesktopPlatform.h"
#include "select/SongSelectScene.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGenres = 20;
constexpr int kChartsPerGenre = 50;

// Charts differ in their title alone. Each has four courses, levels 3 (Easy) to 6 (Oni), of 60
// bars with eight digits, so the parser gets about 2,400 bytes of notes per chart.
std::string chartText(int genre, int song) {
    std::string text = "TITLE:Song " + std::to_string(genre) + "-" + std::to_string(song) +
                       "\nSUBTITLE:--Bench\nBPM:150\nWAVE:song.ogg\nOFFSET:-1.5\nDEMOSTART:20\n";
    const char* courses[] = {"Easy", "Normal", "Hard", "Oni"};
    for (int c = 0; c < 4; ++c) {
        text += std::string("COURSE:") + courses[c] + "\nLEVEL:" + std::to_string(c + 3) + "\n#START\n";
        for (int bar = 0; bar < 60; ++bar) text += "10201120,\n";
        text += "#END\n";
    }
    return text;
}

// 1,000 charts in 20 genres and a settings file that points at them.
struct Library {
    fs::path root;
    std::string settings;

    Library() {
        host::installDesktopPlatform();
        // The process id keeps two runs at the same time out of each other's files. The removal
        // that follows clears what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("taiko-bench-startup-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (int g = 0; g < kGenres; ++g) {
            const fs::path genre = root / "charts" / ("Genre" + std::to_string(g));
            fs::create_directories(genre);
            std::ofstream(genre / "genre.ini") << "GenreName=Genre " << g << "\nGenreColor=#3366cc\n";
            // One file per genre serves the WAVE line of all 50 charts beside it.
            std::ofstream(genre / "song.ogg") << "";
            for (int s = 0; s < kChartsPerGenre; ++s)
                std::ofstream(genre / ("song" + std::to_string(s) + ".tja")) << chartText(g, s);
        }
        settings = (root / "settings.json").string();
        engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
        store.setFilePath(settings);
        store.setStringForKey("tk_searchpath", (root / "charts").string());
        store.flush();
    }
    ~Library() { fs::remove_all(root); }
};

// While a fade runs, the running scene is the TransitionScene itself, so that case counts as not
// ready. After it, the song select is looked for as the first child of the running scene, not as
// the scene itself.
bool songSelectIsUsable() {
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (!running || dynamic_cast<engine::TransitionScene*>(running) || running->getChildren().empty())
        return false;
    return dynamic_cast<SongSelectScene*>(running->getChildren().front().get()) != nullptr;
}

void BM_LaunchToSongSelect(benchmark::State& state) {
    // Static, so the charts are written once, before the timed loop, even if the benchmark
    // function is called several times. The folder is removed at program exit.
    static Library library;
    int frames = 0;
    for (auto _ : state) {
        engine::KeyValueStore::getInstance().setFilePath(library.settings);
        std::unique_ptr<engine::HeadlessEngine> headless = engine::createHeadlessEngine();
        {
            AppDelegate app([&]() -> engine::Backend* { return &headless->backend(); });
            engine::Director& director = engine::Director::getInstance();
            if (!app.applicationDidFinishLaunching()) {
                state.SkipWithError("launch failed");
                break;
            }
            frames = 0;
            // The limit of 600 frames stops a launch that gets stuck from hanging the benchmark;
            // the check after the loop tells the two endings apart.
            while (!songSelectIsUsable() && frames < 600) {
                director.mainLoop();
                ++frames;
            }
            if (!songSelectIsUsable()) {
                state.SkipWithError("song select never came");
                director.reset();
                break;
            }
            // Teardown is not timed. It goes from the scenes and cached textures to the app, at
            // the closing brace, then the director and last the back end they all drew with. The
            // next iteration then launches with a new director.
            state.PauseTiming();
            director.reset();
            engine::TextureCache::getInstance().removeAllTextures();
        }
        engine::Director::destroyInstance();
        headless.reset();
        state.ResumeTiming();
    }
    state.counters["charts"] = kGenres * kChartsPerGenre;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LaunchToSongSelect)->Unit(benchmark::kMillisecond);

}  // namespace
