// Reading a corpus-like set of charts as `taiko-tool check` does (each file once, its header and
// every course), beside a plain whole-file read of the same files, in one run. The set: 400
// charts of five courses each, half with Shift_JIS texts, half UTF-8 with a byte-order mark, with
// comments, tempo and scroll changes, gogo time, measures, rolls, balloons and branch sections.
// BM_CorpusReadingVsPlainRead reports the ratio of the two as the counter "ratio";
// BM_CorpusNoteLoop times the reader's walk over the bars' note characters alone.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/ChartFile.h"
#include "chart/Encoding.h"
#include "chart/TjaReader.h"
#include "engine/FileUtils.h"
#include "host/DesktopPlatform.h"

namespace fs = std::filesystem;

namespace {

// Chart text is built in memory from bar through course to chart, then used in two ways: Corpus
// writes it to a temporary folder for the file benchmarks, while courseBars keeps just the note
// lines for BM_CorpusNoteLoop. Both sets are made once, on first use and outside the timed loops,
// and are then shared read-only. Parsing goes through the single TjaReader instance, so a course's
// count is taken from its lane before the next course is parsed. The benchmarks that parse end by
// destroying that instance, so the next one starts with a new reader.
constexpr int kCharts = 400;

// One bar of a course of difficulty `level` (0 easy … 4 edit).
std::string bar(int level, int index) {
    // One row per level, picked from by index modulo 4: bar(3, 41) gives the second pattern of the
    // fourth row. The level must be 0 to 4 and the index not negative, as nothing here checks
    // them. Bar lengths differ within a row, so the note spacing keeps changing.
    static const char* kPatterns[5][4] = {
        {"1000100010001000,", "1010,", "20002000,", "1000200010002000,"},
        {"10201020,", "1011200010112000,", "30004000,", "1020102010201000,"},
        {"1010201011102020,", "1120112011201120,", "1010202010102020,", "3000100020001000,"},
        {"1120112011201120112011201120112010201120,", "10201120102011201020112010201120,",
         "1111222211112222,", "1021102110211021,"},
        {"11221122112211221122112211221122,", "1010101011112222101010101111222210101010,",
         "3434343434343434,", "10201020102010201020102010201020,"},
    };
    return kPatterns[level][index % 4];
}

std::string course(int level, bool shiftJis) {
    static const char* kNames[] = {"Easy", "Normal", "Hard", "Oni", "Edit"};
    std::string text = std::string("COURSE:") + kNames[level] + "\nLEVEL:" + std::to_string(2 + level * 2) +
                       "\nBALLOON:5,8,12,20\nSCOREINIT:" + std::to_string(400 + level * 100) +
                       "\nSCOREDIFF:" + std::to_string(100 + level * 10) + "\n\n#START\n";
    // From 48 bars at level 0 to 80 at level 4. The commands are added before the note line is
    // chosen, so they also precede rolls, balloons and the branch.
    for (int b = 0; b < 48 + level * 8; ++b) {
        if (b % 16 == 0) text += "#GOGOSTART\n";
        if (b % 16 == 8) text += "#GOGOEND\n";
        if (b == 20) text += "#BPMCHANGE 165.5\n#SCROLL 1.25\n";
        // This 3/4 bar is an extra one that uses up no index: bar 30 still follows, back in 4/4.
        // An Easy course therefore has 49 note lines for its 48 indexes.
        if (b == 30) text += "#MEASURE 3/4\n100200100200,\n#MEASURE 4/4\n";
        if (b == 36) text += shiftJis ? "// \x83\x54\x83\x72\n" : "// \xE3\x82\xB5\xE3\x83\x93\n";
        // Indexes 11, 35 and 59 give a roll; 23, 47 and 71 give a balloon. The longest course thus
        // has three balloons, within the four counts of its BALLOON line.
        if (b % 12 == 11) {
            text += b % 24 == 11 ? "5000000000000008,\n" : "7000000000000008,\n";
            continue;
        }
        // Index 40 is not a roll or balloon position (40 % 12 is 4), so the two upper levels do
        // reach this. The sections take patterns 0, 1 and 2, which makes three note lines for one
        // index.
        if (level >= 3 && b == 40) {
            text += "#BRANCHSTART p,70,90\n#N\n" + bar(level, b) + "\n#E\n" + bar(level, b + 1) + "\n#M\n" +
                    bar(level, b + 2) + "\n#BRANCHEND\n";
            continue;
        }
        text += bar(level, b) + "\n";
    }
    return text + "#END\n\n";
}

std::string chart(int index) {
    const bool shiftJis = index % 2 == 0;
    // Even charts have no byte-order mark, so their encoding can be told only from the other
    // bytes. In the odd ones the escape \xBF ends because T is no hex digit; a key starting with A
    // to F would be swallowed by it and would need a split literal.
    std::string text =
        shiftJis ? "TITLE:\x83\x65\x83\x58\x83\x67" + std::to_string(index) + "\nSUBTITLE:--\x89\xCC\n"
                 : "\xEF\xBB\xBFTITLE:\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88" + std::to_string(index) +
                       "\nSUBTITLE:--\xE6\xAD\x8C\n";
    text += "BPM:150\nWAVE:song.ogg\nOFFSET:-1.5\nDEMOSTART:20.5\nSONGVOL:100\nSEVOL:100\n\n";
    for (int level = 0; level < 5; ++level) text += course(level, shiftJis);
    return text;
}

class Corpus {
  public:
    Corpus() {
        host::installDesktopPlatform();
        std::string pattern = (fs::temp_directory_path() / "taiko-bench-corpus-XXXXXX").string();
        // mkdtemp writes the final name into the buffer it is given, hence the mutable string. On
        // failure dir_ and files stay empty, which ready() reports.
        if (!::mkdtemp(pattern.data())) return;
        dir_ = pattern;
        // Every chart names this file in WAVE, so one empty file serves the whole folder.
        std::ofstream(dir_ + "/song.ogg") << "";
        for (int i = 0; i < kCharts; ++i) {
            const std::string path = dir_ + "/chart" + std::to_string(i) + ".tja";
            const std::string text = chart(i);
            // Binary mode keeps the text byte for byte, so that the sum in bytes matches the disk.
            // The temporary stream closes at the end of the statement, before anything reads the
            // file.
            std::ofstream(path, std::ios::binary) << text;
            files.push_back(path);
            bytes += text.size();
        }
    }
    ~Corpus() {
        std::error_code error;
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor run at program exit.
        if (!dir_.empty()) fs::remove_all(dir_, error);
    }
    bool ready() const { return !dir_.empty(); }

    std::vector<std::string> files;
    size_t bytes = 0;

  private:
    std::string dir_;
};

const Corpus& corpus() {
    // Built on the first call, so a run filtered down to BM_CorpusNoteLoop writes no files.
    static const Corpus instance;
    return instance;
}

size_t readPlain(const Corpus& set) {
    size_t total = 0;
    // A file that can't be read adds 0 bytes instead of stopping the pass.
    for (const std::string& file : set.files) total += engine::readFile(file).value_or("").size();
    return total;
}

// What `check` asks of the reader for each chart: one read, the encoding, the header and every
// course kind. Returns the hit notes of all courses.
int64_t readEveryCourse(const Corpus& set) {
    TjaReader& reader = *TjaReader::getInstance();
    int64_t notes = 0;
    for (const std::string& file : set.files) {
        // One ChartFile serves the encoding, header and course steps, so the file is opened once
        // however many kinds are asked for.
        ChartFile chart;
        chart.open(file);
        benchmark::DoNotOptimize(getEncoding(chart.bytes()));
        reader.parseHeader(file, chart);
        for (int32_t kind = 0; kind < CourseKind::Count; ++kind) {
            reader.parseCourse(file, chart, kind);
            // The count must be read here, before the next kind is parsed into the same lane.
            // Kinds for which the reader reports no course add nothing.
            if (reader.courseFound) notes += reader.lanes[TjaReader::LaneN].hitNoteCount;
        }
    }
    return notes;
}

void setCounters(benchmark::State& state, const Corpus& set) {
    // The library expects the total over all iterations, so this has to run after the timed loop.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.bytes));
    state.counters["charts"] = static_cast<double>(set.files.size());
}

void BM_CorpusPlainRead(benchmark::State& state) {
    const Corpus& set = corpus();
    if (!set.ready()) return state.SkipWithError("no temporary folder");
    for (auto _ : state) benchmark::DoNotOptimize(readPlain(set));
    setCounters(state, set);
}
BENCHMARK(BM_CorpusPlainRead)->Unit(benchmark::kMillisecond);

void BM_CorpusEveryCourse(benchmark::State& state) {
    const Corpus& set = corpus();
    if (!set.ready()) return state.SkipWithError("no temporary folder");
    int64_t notes = 0;
    // Assigned, not added up: each pass gives the same total, so the counter doesn't depend on the
    // number of iterations.
    for (auto _ : state) notes = readEveryCourse(set);
    setCounters(state, set);
    state.counters["notes"] = static_cast<double>(notes);
    TjaReader::destroyInstance();
}
BENCHMARK(BM_CorpusEveryCourse)->Unit(benchmark::kMillisecond);

// Where the reading time goes: the same steps as BM_CorpusEveryCourse, each timed on its own.
void BM_CorpusReadingSteps(benchmark::State& state) {
    const Corpus& set = corpus();
    if (!set.ready()) return state.SkipWithError("no temporary folder");
    using Clock = std::chrono::steady_clock;
    Clock::duration open{}, encoding{}, header{}, courses{};
    TjaReader& reader = *TjaReader::getInstance();
    for (auto _ : state) {
        for (const std::string& file : set.files) {
            const auto start = Clock::now();
            ChartFile chart;
            chart.open(file);
            const auto opened = Clock::now();
            benchmark::DoNotOptimize(getEncoding(chart.bytes()));
            const auto guessed = Clock::now();
            reader.parseHeader(file, chart);
            const auto headerRead = Clock::now();
            for (int32_t kind = 0; kind < CourseKind::Count; ++kind) reader.parseCourse(file, chart, kind);
            // Taken before the ChartFile goes out of scope, so its destruction is in the
            // benchmark's own time but in none of the four steps. Their sum therefore stays a
            // little below the reported time.
            const auto end = Clock::now();
            open += opened - start;
            encoding += guessed - opened;
            header += headerRead - guessed;
            courses += end - headerRead;
        }
    }
    const auto perIteration = [&state](Clock::duration time) {
        // Milliseconds for one pass over all the charts, not for one chart: 3 s gathered in 10
        // iterations gives 300.
        return std::chrono::duration<double, std::milli>(time).count() / state.iterations();
    };
    state.counters["open_ms"] = perIteration(open);
    state.counters["encoding_ms"] = perIteration(encoding);
    state.counters["header_ms"] = perIteration(header);
    state.counters["courses_ms"] = perIteration(courses);
    TjaReader::destroyInstance();
}
BENCHMARK(BM_CorpusReadingSteps)->Unit(benchmark::kMillisecond);

// Both in each iteration, so the ratio compares runs made under the same conditions.
void BM_CorpusReadingVsPlainRead(benchmark::State& state) {
    const Corpus& set = corpus();
    if (!set.ready()) return state.SkipWithError("no temporary folder");
    using Clock = std::chrono::steady_clock;
    Clock::duration plain{}, reading{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(readPlain(set));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(readEveryCourse(set));
        plain += middle - start;
        reading += Clock::now() - middle;
    }
    state.counters["plain_ms"] =
        std::chrono::duration<double, std::milli>(plain).count() / state.iterations();
    state.counters["reading_ms"] =
        std::chrono::duration<double, std::milli>(reading).count() / state.iterations();
    // Both sums cover the same iterations, so the count cancels out: 200 ms plain and 500 ms
    // reading give 2.5.
    state.counters["ratio"] = std::chrono::duration<double>(reading) / std::chrono::duration<double>(plain);
    TjaReader::destroyInstance();
}
BENCHMARK(BM_CorpusReadingVsPlainRead)->Unit(benchmark::kMillisecond);

// The bars of every course of the corpus, each one line ending in ",", as the note loop gets them:
// views into one text, as the reader's lines are views into the chart's bytes.
struct CourseBars {
    // The views in courses point into this buffer, so it must not grow once they exist, and a copy
    // of the struct would still point into the original's text.
    std::string text;
    std::vector<std::vector<std::string_view>> courses;
};

const CourseBars& courseBars() {
    static const CourseBars bars = [] {
        CourseBars made;
        // Offsets and lengths come first because text reallocates while it grows, which would
        // leave earlier views dangling.
        std::vector<std::vector<std::pair<size_t, size_t>>> places;
        for (int i = 0; i < kCharts; ++i) {
            const std::string text = chart(i);
            size_t start = 0;
            for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
                const std::string_view line(text.data() + start, end - start);
                if (line == "#START") places.emplace_back();
                // The emptiness test only covers the header before the very first #START. Later
                // headers are dropped by the comma test: "BALLOON:5,8,12,20" ends in a digit. The
                // bars of all three branch sections pass, and follow one another in the course.
                if (places.empty() || line.empty() || line.back() != ',' || line[0] == '#') continue;
                places.back().emplace_back(made.text.size(), line.size());
                made.text += line;
            }
        }
        // Text is complete from here on, so the views can be made.
        for (const auto& course : places) {
            made.courses.emplace_back();
            for (const auto& [at, size] : course)
                made.courses.back().push_back(std::string_view(made.text).substr(at, size));
        }
        return made;
    }();
    return bars;
}

// The note loop alone: the corpus's bars read into lane N, without files, lines or commands.
void BM_CorpusNoteLoop(benchmark::State& state) {
    const CourseBars& bars = courseBars();
    TjaReader& reader = *TjaReader::getInstance();
    int64_t notes = 0;
    for (auto _ : state) {
        notes = 0;
        for (const std::vector<std::string_view>& course : bars.courses) {
            // The lane's count is read below as this course's own, so nothing may remain from the
            // course before.
            reader.clear();
            ParseData& lane = reader.lanes[TjaReader::LaneN];
            // No header or command is read here, so the values these would set are given by hand.
            // They hold for the whole course, and the 3/4 bar is also read with measure 4.
            lane.bpm = 150.0f;
            lane.scroll = 1.0f;
            lane.measure = 4.0f;
            lane.barlineOn = true;
            // The reader takes a bar as a span of lines; each bar here is a single line, hence a
            // span of one.
            for (const std::string_view& line : course) reader.checkNotePerScore(std::span(&line, 1), lane);
            notes += lane.hitNoteCount;
        }
    }
    state.counters["notes"] = static_cast<double>(notes);
    TjaReader::destroyInstance();
}
BENCHMARK(BM_CorpusNoteLoop)->Unit(benchmark::kMillisecond);

}  // namespace
