// check: a report on every file below a path that one of the checkers knows.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Checkers.h"
#include "Commands.h"
#include "chart/TjaReader.h"
#include "library/FolderReader.h"

namespace fs = std::filesystem;

namespace {

// The order here is the order of the sections in the report. Each section becomes a member name,
// so it must be unique.
constexpr FileChecker kCheckers[] = {
    {"charts", acceptsChart, checkChart},
    {"hiScores", acceptsHiScore, checkHiScore},
    {"themes", acceptsTheme, checkTheme},
};

struct FilesBelow {
    std::vector<fs::path> files;
    std::vector<std::string> unreadableFolders;
};

// The same walk as the library's: any depth, links followed, a link back to a folder being
// walked passed by, and a folder that cannot be read noted and passed by.
struct Walk {
    FolderReader folders;
    // Holds the folders from the root down to the current one, not all those visited. A folder
    // reached through two separate links is therefore walked twice, and only a loop is cut.
    std::vector<FolderId> walking;
};

// If "a/b" links back to "a", reading "a/b" yields the id of "a", which is still in walking, so
// its entries are skipped and the recursion ends. A successful read is paired with leave at the
// same depth, also in that case; a failed read returns without it.
void walk(const std::string& folder, int depth, FilesBelow& found, Walk& state) {
    std::vector<FolderEntry> entries;
    FolderId id;
    if (!state.folders.read(folder, depth, entries, id)) {
        found.unreadableFolders.push_back(folder);
        return;
    }
    if (std::find(state.walking.begin(), state.walking.end(), id) == state.walking.end()) {
        state.walking.push_back(id);
        for (const FolderEntry& entry : entries) {
            const std::string path = folder + "/" + entry.name;
            if (entry.type == FolderEntry::Type::File) {
                found.files.emplace_back(path);
            } else {
                walk(path, depth + 1, found, state);
            }
        }
        // Removed only after the entries are done, so that descendants can recognise this folder
        // while siblings may enter it again.
        state.walking.pop_back();
    }
    state.folders.leave(depth);
}

FilesBelow filesBelow(const fs::path& root) {
    FilesBelow found;
    std::error_code error;
    if (fs::is_regular_file(root, error)) {
        found.files.push_back(root);
        return found;
    }
    Walk state;
    // Trailing slashes go because walk adds its own: "songs/" becomes "songs" and yields
    // "songs/a.tja". A lone "/" is kept.
    std::string folder = root.string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    walk(folder, 0, found, state);
    // Folder reading promises no order here; sorting keeps reports of the same tree comparable.
    std::sort(found.files.begin(), found.files.end());
    return found;
}

int runCheck(const fs::path& root) {
    std::error_code error;
    const bool exists = fs::exists(root, error);
    // A missing path still produces a full report, with "found" false, empty arrays and exit
    // status 1.
    const FilesBelow below = exists ? filesBelow(root) : FilesBelow();

    JsonWriter out(true);
    bool ok = exists && below.unreadableFolders.empty();
    out.beginObject();
    out.key("path").string(root.string());
    out.key("found").boolean(exists);
    out.key("unreadableFolders").beginArray();
    for (const std::string& folder : below.unreadableFolders) out.string(folder);
    out.endArray();
    for (const FileChecker& checker : kCheckers) {
        out.key(checker.section).beginArray();
        for (const fs::path& file : below.files) {
            // A failed check only clears ok and the loop continues, so one bad file does not hide
            // the others. A file no checker accepts appears nowhere and does not affect the
            // result.
            if (checker.accepts(file) && !checker.check(file, out)) ok = false;
        }
        out.endArray();
    }
    out.key("ok").boolean(ok);
    out.endObject();
    std::printf("%s\n", out.str().c_str());
    // Releases the shared reader that the chart checks used, once no check can need it again.
    TjaReader::destroyInstance();
    return ok ? 0 : 1;
}

}  // namespace

CommandRun defineCheck(CLI::App& command) {
    // The option writes into this string when the line is parsed, after this function has
    // returned. The shared pointer held by the returned function keeps it alive until the run.
    auto path = std::make_shared<std::string>();
    command.add_option("PATH", *path, "A file, or a folder checked with everything below it")->required();
    return [path] { return runCheck(*path); };
}
