// Song select's search over a library of 50,000 songs: what one keystroke costs (the typed text
// folded and every song compared), for a text growing letter by letter and for one that matches
// nothing; and the folding of the whole library, paid once when the search opens.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "library/SongSearch.h"

namespace {

constexpr int kGenres = 50;
constexpr int kSongsPerGenre = 1000;

std::vector<Genre> makeLibrary() {
    std::vector<Genre> genres(kGenres);
    for (int g = 0; g < kGenres; ++g) {
        genres[size_t(g)].name = "ジャンル Genre " + std::to_string(g);
        for (int s = 0; s < kSongsPerGenre; ++s) {
            Song& song = genres[size_t(g)].songs.emplace_back();
            const int n = g * kSongsPerGenre + s;
            song.title = (n % 3 == 0   ? "さくら Sakura "
                          : n % 3 == 1 ? "ＴＡＩＫＯ Drum "
                                       : "夜空のメロディ ") +
                         std::to_string(n);
            song.subtitle = "--Artist ｱｰﾃｨｽﾄ " + std::to_string(n % 977);
            song.fileName = "chart_" + std::to_string(n) + ".tja";
            song.sequence = s;
        }
    }
    return genres;
}

const std::vector<Genre>& library() {
    static const std::vector<Genre> genres = makeLibrary();
    return genres;
}

void BM_FoldFiftyThousandSongs(benchmark::State& state) {
    for (auto _ : state) {
        SongSearch search(library());
        benchmark::DoNotOptimize(search.size());
    }
}
BENCHMARK(BM_FoldFiftyThousandSongs)->Unit(benchmark::kMillisecond);

// One keystroke each: "s", "sa", ... "sakura 1", at song order `state.range(0)`.
void BM_KeystrokeAtFiftyThousandSongs(benchmark::State& state) {
    const SongSearch search(library());
    const std::string typed = "sakura 1";
    size_t length = 0;
    size_t found = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        found = search.find(typed.substr(0, length), int(state.range(0))).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["songs"] = double(search.size());
}
BENCHMARK(BM_KeystrokeAtFiftyThousandSongs)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_KeystrokeMatchingNothing(benchmark::State& state) {
    const SongSearch search(library());
    for (auto _ : state) benchmark::DoNotOptimize(search.find("ｚｚｚｚ", 0).size());
}
BENCHMARK(BM_KeystrokeMatchingNothing)->Unit(benchmark::kMillisecond);

}  // namespace
