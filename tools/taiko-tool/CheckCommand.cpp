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

namespace fs = std::filesystem;

namespace {

constexpr FileChecker kCheckers[] = {
    {"charts", acceptsChart, checkChart},
    {"hiScores", acceptsHiScore, checkHiScore},
    {"themes", acceptsTheme, checkTheme},
};

std::vector<fs::path> filesBelow(const fs::path& root) {
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_regular_file(root, error)) return {root};
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

int runCheck(const fs::path& root) {
    std::error_code error;
    const bool exists = fs::exists(root, error);
    const std::vector<fs::path> files = exists ? filesBelow(root) : std::vector<fs::path>();

    JsonWriter out(true);
    bool ok = exists;
    out.beginObject();
    out.key("path").string(root.string());
    out.key("found").boolean(exists);
    for (const FileChecker& checker : kCheckers) {
        out.key(checker.section).beginArray();
        for (const fs::path& file : files) {
            if (checker.accepts(file) && !checker.check(file, out)) ok = false;
        }
        out.endArray();
    }
    out.key("ok").boolean(ok);
    out.endObject();
    std::printf("%s\n", out.str().c_str());
    TjaReader::destroyInstance();
    return ok ? 0 : 1;
}

}  // namespace

CommandRun defineCheck(CLI::App& command) {
    auto path = std::make_shared<std::string>();
    command.add_option("PATH", *path, "A file, or a folder checked with everything below it")->required();
    return [path] { return runCheck(*path); };
}
