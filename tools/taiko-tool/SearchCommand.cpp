// search: the songs song select's search finds for a text, in the order it shows them.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Commands.h"
#include "JsonWriter.h"
#include "chart/TjaReader.h"
#include "library/SongList.h"
#include "library/SongSearch.h"
#include "settings/Config.h"

namespace {

struct SearchArguments {
    std::string root;
    std::string text;
    int order = 0;
};

// Builds the whole song list first and then searches it, so the cost is that of a full scan
// whatever the text is. Finding nothing is not an error: "matches" is an empty array and the
// status is still 0.
int runSearch(const SearchArguments& args) {
    std::error_code error;
    if (!std::filesystem::is_directory(args.root, error)) {
        return usageError("search", std::filesystem::exists(args.root, error)
                                        ? args.root + ": not a folder"
                                        : args.root + ": no such folder");
    }
    // The order is used twice: here, before the scan, through the shared Config, and again below
    // as an argument to find.
    Config::getInstance()->tk_song_order = args.order;
    SongList list;
    list.checkDirectory(args.root);
    TjaReader::destroyInstance();

    const SongSearch search(list.genres);
    JsonWriter out;
    out.beginObject().key("text").string(args.text).key("matches").beginArray();
    for (const SongSearch::Match& match : search.find(args.text, args.order)) {
        // A match carries only positions, a genre index and a song index within that genre. They
        // stay meaningful because list is not changed between building the search and this lookup.
        const Genre& genre = list.genres[size_t(match.genre)];
        const Song& song = genre.songs[size_t(match.song)];
        out.beginObject();
        out.key("path").string(song.path);
        out.key("title").string(song.title);
        out.key("genre").string(genre.name);
        out.endObject();
    }
    out.endArray().endObject();
    out.flush(stdout);
    std::fputc('\n', stdout);
    return 0;
}

}  // namespace

CommandRun defineSearch(CLI::App& command) {
    // Shared with the returned lambda, since parsing writes into these fields after this function
    // has ended.
    auto args = std::make_shared<SearchArguments>();
    command.add_option("ROOT", args->root, "The chart folder")->required();
    command.add_option("TEXT", args->text, "The text to find")->required();
    command.add_option("--order", args->order, "Song order: 0 by folder, 1 by file name, 2 by title")
        ->check(CLI::Range(0, 2));
    return [args] { return runSearch(*args); };
}
