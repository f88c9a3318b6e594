// Generates resources/demo: the genre file and, for every song, its music and its chart.
// Usage: demo-songs [RESOURCE_DIR]

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChartWriter.h"
#include "OggWriter.h"
#include "SongModel.h"
#include "SongRenderer.h"
#include "Synth.h"

namespace {

constexpr float kVorbisQuality = 0.3f;

// True only when the open, the write and the flush all succeeded. A failed open sets the stream's
// fail state, which write leaves set, so the one test at the end covers all three. The flush comes
// before that test because buffered bytes may meet a full disk only there.
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// Validation comes before the folder is made, so a rejected song leaves nothing on disk. After
// that the steps are not undone: when rendering fails, the folder and the chart written before it
// stay.
bool makeSong(const demo::Song& song, const std::filesystem::path& genre, std::string& error) {
    error = demo::validate(song);
    if (!error.empty()) return false;
    const std::filesystem::path folder = genre / song.folder;
    std::error_code ec;
    // A folder that already exists is no error here, so a second run overwrites the files of the
    // first.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    std::string chart;
    if (!demo::writeChart(song, chart, error)) return false;
    if (!writeFile(folder / demo::chartFileName(song), chart)) {
        error = "cannot write the chart of " + song.folder;
        return false;
    }
    demo::Mix mix(demo::songLength(song));
    if (!demo::renderSong(song, mix, error)) return false;
    if (!demo::writeOgg((folder / demo::musicFileName(song)).string(), {&mix.left, &mix.right},
                        demo::kSampleRate, kVorbisQuality, song.oggSerial, song.title)) {
        error = "cannot write the music of " + song.folder;
        return false;
    }
    std::printf("%s: %.3f s\n", song.folder.c_str(), demo::songLength(song));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // There are no options, so one argument with a leading dash, such as "--help", gets the usage
    // text instead of becoming a folder name.
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: demo-songs [RESOURCE_DIR]\n  writes RESOURCE_DIR/%s (default %s)\n",
                     demo::kGenreFolder, TAIKO_RESOURCE_DIR);
        return 2;
    }
    const std::filesystem::path resources = argc > 1 ? argv[1] : TAIKO_RESOURCE_DIR;
    const std::filesystem::path genre = resources / demo::kGenreFolder;
    std::error_code ec;
    std::filesystem::create_directories(genre, ec);
    if (ec ||
        !writeFile(genre / "genre.ini", "GenreName=Demo Songs\nGenreColor=#2F7FD0\nFontColor=#FFFFFF\n")) {
        std::fprintf(stderr, "demo-songs: cannot write %s\n", (genre / "genre.ini").c_str());
        return 1;
    }
    // The first song that fails ends the run with status 1; songs finished before it keep their
    // files.
    for (const demo::Song& song : demo::demoSongs()) {
        std::string error;
        if (!makeSong(song, genre, error)) {
            std::fprintf(stderr, "demo-songs: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
