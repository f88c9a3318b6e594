// Library scan of a generated chart tree (10,000 charts in 250 genres, a few with hi-score files),
// beside a plain read of the same files: how much the scan costs over the bytes it has to read
// anyway. BM_ScanVsPlainRead runs both in each iteration and reports their ratio as "ratio";
// BM_HeaderSummary times the header reading alone, of charts already in memory.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "chart/TjaReader.h"
#include "engine/FileUtils.h"
#include "host/DesktopPlatform.h"
#include "library/SongList.h"
#include "text/TextFile.h"

namespace fs = std::filesystem;

namespace {

// A tree of genre folders is written once, on the first call of tree(), and shared by all the
// benchmarks until program exit removes it. The scan benchmarks walk it from its root with a new
// SongList each time, while the plain read goes through the list of chart paths kept at creation.
// BM_HeaderSummary loads some of those charts before its loop and hands them to the reader
// directly. Results are reported per iteration or as rates, so they don't depend on how often the
// loop ran.
constexpr int kGenres = 250;
constexpr int kChartsPerGenre = 40;
constexpr const char* kHiScore =
    "{\"hiscore\":[{\"course\":3,\"score\":500000,\"rate\":90,\"crown\":2}],\"settings\":{\"offset\":0.0}}";

std::string chartText(int genre, int song) {
    std::string text = "TITLE:Song " + std::to_string(genre) + "-" + std::to_string(song) +
                       "\nSUBTITLE:--Bench\nBPM:150\nWAVE:song.ogg\nOFFSET:-1.5\nDEMOSTART:20\n";
    const char* courses[] = {"Easy", "Normal", "Hard", "Oni"};
    for (int c = 0; c < 4; ++c) {
        text += std::string("COURSE:") + courses[c] + "\nLEVEL:" + std::to_string(c + 3) +
                "\nBALLOON:5,10\nSCOREINIT:500\nSCOREDIFF:120\n#START\n";
        // Bars 0, 8 and so on up to 56 are the denser ones, each inside its own gogo section: 8 of
        // the 60.
        for (int bar = 0; bar < 60; ++bar)
            text += bar % 8 == 0 ? "#GOGOSTART\n1010201011102020,\n#GOGOEND\n" : "10201120,\n";
        text += "#END\n";
    }
    return text;
}

struct Tree {
    fs::path root;
    std::vector<fs::path> files;
    // Chart texts only: the genre.ini and hi-score files aren't counted, though they lie in the
    // scanned folders.
    size_t bytes = 0;

    Tree() {
        host::installDesktopPlatform();
        // The process id keeps runs at the same time apart. Since ids are reused, a folder left by
        // an earlier run is removed first, or its files would be scanned as well.
        root = fs::temp_directory_path() / ("taiko-bench-library-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (int g = 0; g < kGenres; ++g) {
            fs::path genre = root / ("Genre" + std::to_string(g));
            fs::create_directories(genre);
            std::ofstream(genre / "genre.ini") << "GenreName=Genre " << g << "\nGenreColor=#3366cc\n";
            // One empty music file per folder is enough, as all 40 charts in it name song.ogg.
            std::ofstream(genre / "song.ogg") << "";
            for (int s = 0; s < kChartsPerGenre; ++s) {
                fs::path chart = genre / ("song" + std::to_string(s) + ".tja");
                const std::string text = chartText(g, s);
                std::ofstream(chart) << text;
                // Songs 0, 10, 20 and 30 of each genre get one, which makes 1,000 in the whole
                // tree.
                if (s % 10 == 0) std::ofstream(genre / ("song" + std::to_string(s) + ".tjhiscr")) << kHiScore;
                files.push_back(chart);
                bytes += text.size();
            }
        }
    }
    ~Tree() { fs::remove_all(root); }
};

Tree& tree() {
    static Tree instance;
    return instance;
}

void BM_ScanLibrary(benchmark::State& state) {
    Tree& t = tree();
    for (auto _ : state) {
        // A new list each time, so that no scan can build on the result of the one before. Its
        // destruction falls within the timed iteration.
        SongList list;
        list.checkDirectory(t.root.string());
        benchmark::DoNotOptimize(list.genres.data());
    }
    const double charts = static_cast<double>(t.files.size());
    state.counters["charts"] = charts;
    // This flag takes the value of a single iteration and scales it by the count itself: 10,000
    // charts at 0.5 s a scan show as 20,000 per second. SetBytesProcessed below needs the
    // multiplied total instead.
    state.counters["charts_per_second"] =
        benchmark::Counter(charts, benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.bytes));
    TjaReader::destroyInstance();
}

// The same whole-file read the chart reader uses.
size_t readPlain(const Tree& t) {
    size_t total = 0;
    // A file that can't be read counts as empty, so the pass still goes through the whole list.
    for (const fs::path& file : t.files) total += engine::readFile(file.string()).value_or("").size();
    return total;
}

void BM_ReadSameBytes(benchmark::State& state) {
    Tree& t = tree();
    for (auto _ : state) benchmark::DoNotOptimize(readPlain(t));
    const double charts = static_cast<double>(t.files.size());
    state.counters["charts_per_second"] =
        benchmark::Counter(charts, benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.bytes));
}

void BM_ScanVsPlainRead(benchmark::State& state) {
    Tree& t = tree();
    using Clock = std::chrono::steady_clock;
    Clock::duration plain{}, scan{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(readPlain(t));
        const auto middle = Clock::now();
        SongList list;
        list.checkDirectory(t.root.string());
        benchmark::DoNotOptimize(list.genres.data());
        plain += middle - start;
        // The clock is read while the list still exists, so freeing it isn't part of the scan
        // time, unlike in BM_ScanLibrary.
        scan += Clock::now() - middle;
    }
    state.counters["plain_ms"] =
        std::chrono::duration<double, std::milli>(plain).count() / state.iterations();
    state.counters["scan_ms"] = std::chrono::duration<double, std::milli>(scan).count() / state.iterations();
    state.counters["ratio"] = std::chrono::duration<double>(scan) / std::chrono::duration<double>(plain);
    TjaReader::destroyInstance();
}

// The header summary alone, of charts already read: the scan's own work over the bytes.
void BM_HeaderSummary(benchmark::State& state) {
    Tree& t = tree();
    std::vector<TextFile> charts(100);
    // Opened before the loop, which keeps file reading out of the timing. The first 100 paths are
    // genres 0 and 1 and half of genre 2.
    for (size_t i = 0; i < charts.size(); ++i) charts[i].open(t.files[i].string());
    // All 100 charts are parsed under this one path; their contents come from the opened files.
    const std::string path = t.files[0].string();
    TjaReader& reader = *TjaReader::getInstance();
    // As in the scan, the music file is looked up in the folder's listing.
    const std::unordered_set<std::string_view> listing = {"song.ogg"};
    // The reader keeps only a pointer to this local set, so it has to be cleared before the
    // function returns.
    reader.folderFiles = &listing;
    for (auto _ : state) {
        for (const TextFile& chart : charts) benchmark::DoNotOptimize(reader.parseHeader(path, chart));
    }
    // Counts headers, not passes; the time shown for an iteration is that of 100 headers.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * charts.size()));
    reader.folderFiles = nullptr;
    TjaReader::destroyInstance();
}

}  // namespace

// Benchmarks run in the order they are registered, so in a full run this one builds the tree,
// before its loop starts.
BENCHMARK(BM_ScanVsPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderSummary)->Unit(benchmark::kMicrosecond);
