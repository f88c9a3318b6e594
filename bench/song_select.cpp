// Song select with a genre of 5,000 songs, headless and drawn like a player sees it: opening the
// genre (the Return that opens it and the frame that shows it), and scrolling the open list from
// its first row to its last, one drawn frame per step. Then, in a library of 50,000 songs, one
// keystroke into the search field: the songs found again, their list made anew and drawn.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "select/SongSelectLayer.h"
#include "select/SongSelectScene.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace {

constexpr int kSongs = 5000;
constexpr int kSearchedGenres = 10;  // of kSongs each

struct HugeLibrary {
    std::unique_ptr<engine::HeadlessEngine> headless = engine::createHeadlessEngine({1280.f, 720.f});
    SongSelectLayer* lists = nullptr;

    explicit HugeLibrary(int genres = 1) {
        engine::FileUtils::getInstance().setSearchPaths({TAIKO_RESOURCE_DIR});
        Config::getInstance()->tk_text_language = Config::kJapanese;
        ThemeReader::getInstance()->checkDirectory("/nonexistent");
        for (int g = 0; g < genres; ++g) {
            Genre& genre = GameData::getInstance()->songList.genres.emplace_back();
            genre.name = "5,000 songs";
            for (int i = 0; i < kSongs; ++i) {
                Song& song = genre.songs.emplace_back();
                song.title = (i % 2 ? "曲 " : "サクラ ") + std::to_string(i) + " Song title";
                song.levels = {3, 5, 7, 9, 0, 0};
            }
        }
    }
    ~HugeLibrary() {
        engine::Director::getInstance().reset();
        GameData::destroyInstance();
        ThemeReader::destroyInstance();
        LocalizedString::destroyInstance();
        Config::destroyInstance();
    }
    // A fresh song select showing the genre list.
    void showGenres() {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setBackend(&headless->backend());
        auto scene = SongSelectScene::createScene();
        director.runWithScene(scene.get());
        director.mainLoop();
        auto* screen = static_cast<SongSelectScene*>(scene->getChildren().front().get());
        lists = static_cast<SongSelectLayer*>(screen->getChildByTag(SongSelectScene::kListLayerTag));
        director.mainLoop();
    }
};

void BM_OpenFiveThousandSongGenre(benchmark::State& state) {
    HugeLibrary library;
    for (auto _ : state) {
        state.PauseTiming();
        library.showGenres();
        state.ResumeTiming();
        library.lists->chooseHighlighted();
        engine::Director::getInstance().mainLoop();
    }
    state.counters["rows built"] = double(library.lists->songRows().builtCount());
}
BENCHMARK(BM_OpenFiveThousandSongGenre)->Unit(benchmark::kMillisecond);

void BM_ScrollFiveThousandSongsEndToEnd(benchmark::State& state) {
    HugeLibrary library;
    library.showGenres();
    library.lists->chooseHighlighted();
    engine::Director& director = engine::Director::getInstance();
    director.mainLoop();
    auto* songs = static_cast<my::ScrollLayer*>(library.lists->getChildByTag(SongSelectLayer::kSongListTag));
    const float first = songs->minContainerOffset().y;
    // 40 units a frame: a brisk glide, every row passing through the view.
    constexpr float kStep = 40.f;
    const int64_t framesPerPass = int64_t(-first / kStep) + 1;
    float offset = first;
    for (auto _ : state) {
        offset += kStep;
        if (offset > 0.f) offset = first;
        songs->jumpToOffset({0.f, offset});
        director.mainLoop();
    }
    state.counters["frames per pass"] = double(framesPerPass);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScrollFiveThousandSongsEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(8751);

// Typing "さくら 1", then erasing it, a keystroke a drawn frame.
void BM_SearchKeystrokeAtFiftyThousandSongs(benchmark::State& state) {
    HugeLibrary library(kSearchedGenres);
    library.showGenres();
    engine::Director& director = engine::Director::getInstance();
    library.lists->openSearch();
    director.mainLoop();
    const std::vector<std::string> keys = {"さ", "く", "ら", " ", "1"};
    size_t typed = 0;
    bool erasing = false;
    for (auto _ : state) {
        if (erasing) {
            library.lists->eraseSearchText();
            erasing = --typed > 0;
        } else {
            library.lists->typeSearchText(keys[typed]);
            erasing = ++typed == keys.size();
        }
        director.mainLoop();
    }
    state.counters["songs"] = double(kSearchedGenres * kSongs);
}
BENCHMARK(BM_SearchKeystrokeAtFiftyThousandSongs)->Unit(benchmark::kMillisecond);

}  // namespace
