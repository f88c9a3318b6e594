// Chart reader throughput: parseCourse and parseHeader on a generated long chart (5,000 bars with
// every command, branch sections included) and on a typical one (four courses of 96 bars).
// Counters: bytes_per_second for MB/s, notes for hit notes per second.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/TjaReader.h"
#include "host/DesktopPlatform.h"

namespace {

// Two generated charts are written to a temporary folder, and parsing by path is timed on each,
// with the benchmark argument choosing the chart. The folder is made on the first call of files(),
// before the timed loop, and removed at program exit. After the loop, hitNotes parses the Oni
// course once more, untimed, to get the count that setCounters turns into a rate. Both charts
// contain an Oni course, which is why that kind can be fixed for either argument.
std::string longChart() {
    std::string text =
        "TITLE:Long\nSUBTITLE:--Bench\nBPM:180\nWAVE:long.ogg\nOFFSET:-1.25\n"
        "COURSE:Oni\nLEVEL:10\nBALLOON:";
    // The counts run from 5 to 24 and repeat. Every 25 bars hold one 7 (case 10) and one 9 (case
    // 12), so 5,000 bars hold 200 of each, as many as the 400 counts here.
    for (int i = 0; i < 400; ++i) text += std::to_string(5 + i % 20) + ",";
    text += "\nSCOREINIT:400\nSCOREDIFF:100\n#START\n";
    for (int bar = 0; bar < 5000; ++bar) {
        switch (bar % 25) {
            case 0:
                text += "#GOGOSTART\n#SECTION\n1010201011102020,\n";
                break;
            case 5:
                text += "#GOGOEND\n#BPMCHANGE 190.5\n#SCROLL 1.25\n3000400050000008,\n";
                break;
            case 10:
                // The measure goes back to 4/4 within the case, so the bars after it are
                // unaffected.
                text += "#MEASURE 3/4\n#DELAY 0.01\n700000000008,\n#MEASURE 4/4\n";
                break;
            case 12:
                text += "#BRANCHSTART p,80,95\n#N\n1111,\n#E\n1212,\n#M\n9008,\n#BRANCHEND\n";
                break;
            case 15:
                // One bar spread over four lines, with the scroll change in its middle: only the
                // comma ends a bar. The negative scroll stays in force until case 20 sets it to 1.
                text += "#BARLINEOFF\n10\n10\n#SCROLL -0.75\n10\n10,\n#BARLINEON\n";
                break;
            case 20:
                text += "#LEVELHOLD\n#BPMCHANGE 180\n#SCROLL 1\n6000000000000008,\n";
                break;
            default:
                text += "10201120102011201020112010201120,\n";
                break;
        }
    }
    return text + "#END\n";
}

std::string typicalChart() {
    std::string text = "TITLE:Typical\nSUBTITLE:--Bench\nBPM:150\nWAVE:song.ogg\nOFFSET:-1.5\nDEMOSTART:20\n";
    const char* courses[] = {"Easy", "Normal", "Hard", "Oni"};
    // Oni comes last, so its course lies behind the other three in the file.
    for (int c = 0; c < 4; ++c) {
        text += std::string("COURSE:") + courses[c] + "\nLEVEL:" + std::to_string(c + 3) +
                "\nBALLOON:5,10,15\nSCOREINIT:500\nSCOREDIFF:120\n#START\n";
        for (int bar = 0; bar < 96; ++bar) {
            if (bar % 16 == 0) text += "#GOGOSTART\n";
            if (bar % 16 == 8) text += "#GOGOEND\n";
            // Bars 31, 63 and 95 are balloons, one for each of the three BALLOON counts. The first
            // two courses have 8 characters to a bar, the others 16.
            text += bar % 32 == 31 ? "7000000000000008,\n" : c < 2 ? "10201120,\n" : "1010201011102020,\n";
        }
        text += "#END\n";
    }
    return text;
}

class ChartFiles {
  public:
    ChartFiles() {
        host::installDesktopPlatform();
        std::string pattern = (std::filesystem::temp_directory_path() / "taiko-bench-XXXXXX").string();
        // Without a folder of its own nothing is written, and nothing but that folder is ever removed.
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        write("long.tja", longChart());
        write("typical.tja", typicalChart());
    }
    ~ChartFiles() {
        std::error_code error;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, error);
    }
    bool ready() const { return !dir_.empty(); }
    std::string path(const char* name) const { return dir_ + "/" + name; }

  private:
    // The stream is a temporary, so the file is closed and complete when write returns.
    void write(const char* name, const std::string& text) const { std::ofstream(path(name)) << text; }
    std::string dir_;
};

const ChartFiles& files() {
    static const ChartFiles instance;
    return instance;
}

const char* chartName(int64_t which) {
    return which == 0 ? "long.tja" : "typical.tja";
}

int32_t hitNotes(const std::string& path) {
    TjaReader& reader = *TjaReader::getInstance();
    // Parsing again fills the lane whatever the benchmark itself ran, so BM_ParseHeader can report
    // notes too.
    reader.parseCourse(path, CourseKind::Oni);
    return reader.lanes[TjaReader::LaneN].hitNoteCount;
}

void setCounters(benchmark::State& state, const std::string& path, int32_t notes) {
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(bytes * static_cast<int64_t>(state.iterations()));
    // kIsRate divides by the elapsed time, so the value must be the total over all iterations:
    // 1,000 notes in 50 iterations taking 2 s show as 25,000 per second.
    state.counters["notes"] = benchmark::Counter(
        static_cast<double>(notes) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ParseCourse(benchmark::State& state) {
    if (!files().ready()) return state.SkipWithError("no temporary folder for the charts");
    const std::string path = files().path(chartName(state.range(0)));
    TjaReader& reader = *TjaReader::getInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.parseCourse(path, CourseKind::Oni));
    }
    // Placed after the loop because the extra parse must not be timed and the iteration count is
    // complete only then.
    setCounters(state, path, hitNotes(path));
    state.SetLabel(chartName(state.range(0)));
}
BENCHMARK(BM_ParseCourse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ParseHeader(benchmark::State& state) {
    if (!files().ready()) return state.SkipWithError("no temporary folder for the charts");
    const std::string path = files().path(chartName(state.range(0)));
    TjaReader& reader = *TjaReader::getInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.parseHeader(path));
    }
    // The notes are those of the Oni course, set against the time of header reading alone.
    setCounters(state, path, hitNotes(path));
    state.SetLabel(chartName(state.range(0)));
}
BENCHMARK(BM_ParseHeader)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
