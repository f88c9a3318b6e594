// scan: the song library as the game builds it from a chart folder.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Commands.h"
#include "JsonWriter.h"
#include "chart/TjaReader.h"
#include "library/SongList.h"
#include "settings/Config.h"

namespace {

// Written as a bare three-number array in red, green, blue order with no key of its own, so the
// caller writes the key first. Alpha has no place here because the colour type is Color3B.
void writeColor(JsonWriter& out, const engine::Color3B& color) {
    out.beginArray().integer(color.r).integer(color.g).integer(color.b).endArray();
}

// Leaves the writer exactly one closed object further on, which lets runScan call it repeatedly
// inside an open array. Levels and hi-scores keep the order the Song holds them in, so a reader
// can rely on array position.
void writeSong(JsonWriter& out, const Song& song) {
    out.beginObject();
    out.key("fileName").string(song.fileName);
    out.key("path").string(song.path);
    out.key("title").string(song.title);
    out.key("wave").string(song.wave);
    out.key("sequence").integer(song.sequence);
    out.key("demoStart").number(song.demoStart);
    out.key("offset").number(song.offset);
    out.key("levels").beginArray();
    for (int32_t level : song.levels) out.integer(level);
    out.endArray();
    out.key("hiScores").beginArray();
    for (const HiScore& hiScore : song.hiScores) {
        out.beginObject();
        out.key("score").integer(hiScore.score);
        out.key("crown").integer(hiScore.crown);
        out.key("rate").integer(hiScore.rate);
        out.endObject();
    }
    out.endArray();
    out.key("settings").beginObject().key("offset").number(song.settings.offset).endObject();
    out.endObject();
}

// Filled by the option parser and read only when the command runs; an order that is not given
// stays 0.
struct ScanArguments {
    std::string root;
    int order = 0;
};

int runScan(const ScanArguments& args) {
    const std::string& root = args.root;
    // The error_code overloads report failure by returning false instead of throwing. A path that
    // cannot be examined at all therefore fails both tests and is reported as "no such folder".
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        return usageError("scan", std::filesystem::exists(root, error) ? root + ": not a folder"
                                                                       : root + ": no such folder");
    }
    // The order reaches the list through the shared Config, not as a parameter, so it has to be in
    // place before checkDirectory runs.
    Config::getInstance()->tk_song_order = args.order;
    SongList list;
    list.checkDirectory(root);
    // The list is complete by now and the output below reads only from it, so the shared chart
    // reader can go before writing starts.
    TjaReader::destroyInstance();

    // Written song by song: a large library is never held twice, as songs and as one text.
    JsonWriter out;
    out.beginObject().key("genres").beginArray();
    for (const Genre& genre : list.genres) {
        out.beginObject();
        out.key("name").string(genre.name);
        out.key("folderName").string(genre.folderName);
        out.key("hasIni").boolean(genre.hasIni);
        out.key("depth").integer(genre.depth);
        out.key("sequence").integer(genre.sequence);
        out.key("fontColor");
        writeColor(out, genre.fontColor);
        out.key("genreColor");
        writeColor(out, genre.genreColor);
        out.key("songs").beginArray();
        for (const Song& song : genre.songs) {
            writeSong(out, song);
            // The surrounding arrays and objects are still open here, so a run cut short leaves
            // incomplete JSON on stdout. A genre without songs is not flushed by itself; its text
            // goes out with the next song or the final flush.
            out.flush(stdout);
        }
        out.endArray();
        out.endObject();
    }
    out.endArray();
    out.key("unreadableFolders").beginArray();
    for (const std::string& folder : list.unreadableFolders) out.string(folder);
    out.endArray();
    out.key("folderLimitReached").boolean(list.folderLimitReached);
    out.endObject();
    out.flush(stdout);
    std::fputc('\n', stdout);
    // These notes repeat what the JSON already says, but on stderr, so stdout stays a single JSON
    // document that can be piped. They do not change the exit status, which is 0 even for a
    // partial scan.
    for (const std::string& folder : list.unreadableFolders)
        std::fprintf(stderr, "taiko-tool scan: %s: folder cannot be read, passed over\n", folder.c_str());
    if (list.folderLimitReached)
        std::fprintf(stderr, "taiko-tool scan: gave up after %zu folders, the rest passed over\n",
                     FolderReader::kMaxFolders);
    return 0;
}

}  // namespace

CommandRun defineScan(CLI::App& command) {
    // The options bind to fields of this object and are filled during parsing, after this function
    // has returned. The returned lambda holds a copy of the shared pointer, which keeps those
    // fields alive until the command runs.
    auto args = std::make_shared<ScanArguments>();
    command.add_option("ROOT", args->root, "The chart folder")->required();
    command.add_option("--order", args->order, "Song order: 0 by folder, 1 by title, 2 by level")
        ->check(CLI::Range(0, 2));
    return [args] { return runScan(*args); };
}
