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

// The sections appear in the report in the order of these rows.
constexpr FileChecker kCheckers[] = {
    {"charts", acceptsChart, checkChart},
    {"hiScores", acceptsHiScore, checkHiScore},
    {"themes", acceptsTheme, checkTheme},
};

struct FilesBelow {
    std::vector<fs::path> files;
    std::vector<std::string> unreadableFolders;
    bool folderLimitReached = false;
};

// The same walk as the library's: any depth, links followed, each folder once, on the root's file
// system, and a folder that cannot be read noted and passed by.
void walk(const std::string& folder, int depth, FilesBelow& found, FolderReader& folders) {
    std::vector<FolderEntry> entries;
    // The failure is noted and the walk carries on, so one closed folder does not hide the rest of
    // the tree.
    if (folders.read(folder, depth, entries) == FolderReader::Result::Unreadable)
        found.unreadableFolders.push_back(folder);
    for (const FolderEntry& entry : entries) {
        const std::string path = folder + "/" + entry.name;
        if (entry.type == FolderEntry::Type::File) {
            found.files.emplace_back(path);
        } else {
            walk(path, depth + 1, found, folders);
        }
    }
    // Called after the subfolders are done and with the depth given to read, so each read is
    // paired with one leave, for an unreadable folder too.
    folders.leave(depth);
}

FilesBelow filesBelow(const fs::path& root) {
    FilesBelow found;
    std::error_code error;
    // A root that is itself a file is the whole list, and no folder is read.
    if (fs::is_regular_file(root, error)) {
        found.files.push_back(root);
        return found;
    }
    FolderReader folders;
    // Trailing slashes are dropped so that joined paths get a single one: "songs//" becomes
    // "songs", while "/" stays.
    std::string folder = root.string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    walk(folder, 0, found, folders);
    found.folderLimitReached = folders.limitReached();
    // Sorting makes the report independent of the order in which folders list their entries.
    std::sort(found.files.begin(), found.files.end());
    return found;
}

int runCheck(const fs::path& root) {
    std::error_code error;
    const bool exists = fs::exists(root, error);
    // A missing root gives an empty list, so the report still has all its sections, with "found"
    // and "ok" false.
    const FilesBelow below = exists ? filesBelow(root) : FilesBelow();

    JsonWriter out(true);
    bool ok = exists && below.unreadableFolders.empty() && !below.folderLimitReached;
    out.beginObject();
    out.key("path").string(root.string());
    out.key("found").boolean(exists);
    out.key("unreadableFolders").beginArray();
    for (const std::string& folder : below.unreadableFolders) out.string(folder);
    out.endArray();
    out.key("folderLimitReached").boolean(below.folderLimitReached);
    for (const FileChecker& checker : kCheckers) {
        out.key(checker.section).beginArray();
        for (const fs::path& file : below.files) {
            // A failure does not end the loop, so every accepted file gets its entry.
            if (checker.accepts(file) && !checker.check(file, out)) ok = false;
        }
        out.endArray();
    }
    out.key("ok").boolean(ok);
    out.endObject();
    std::printf("%s\n", out.str().c_str());
    // The chart checks share this instance, so it is released only after the last of them.
    TjaReader::destroyInstance();
    return ok ? 0 : 1;
}

}  // namespace

CommandRun defineCheck(CLI::App& command) {
    // The option is filled in after this function has returned; the shared pointer held by the
    // returned lambda keeps the string alive until the command runs.
    auto path = std::make_shared<std::string>();
    command.add_option("PATH", *path, "A file, or a folder checked with everything below it")->required();
    return [path] { return runCheck(*path); };
}
