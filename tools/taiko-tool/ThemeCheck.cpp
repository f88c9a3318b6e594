// The theme checker of `taiko-tool check`: problems the game passes over in silence.

#include <string>
#include <vector>

#include "Checkers.h"
#include "theme/ThemeReader.h"

namespace fs = std::filesystem;

namespace {

// The texts go into the report as "kind". There is no default case, so a compiler can warn when a
// new kind is not handled; the last return covers values outside the enumeration.
const char* kindName(ThemeProblem::Kind kind) {
    switch (kind) {
        case ThemeProblem::Kind::MissingFile:
            return "missing file";
        case ThemeProblem::Kind::UnknownPart:
            return "unknown part";
        case ThemeProblem::Kind::UnknownFont:
            return "unknown font";
        case ThemeProblem::Kind::MissingInclude:
            return "missing include";
    }
    return "";
}

}  // namespace

// Looks at names only and is case-sensitive: "charts/theme/default/default.csv" matches, a bare
// "default.csv" does not.
bool acceptsTheme(const fs::path& file) {
    const fs::path dir = file.parent_path();
    return file.filename() == "default.csv" && dir.filename() == "default" &&
           dir.parent_path().filename() == "theme";
}

// Writes one object per file, with or without problems, and returns the same verdict as its "ok"
// member.
bool checkTheme(const fs::path& file, JsonWriter& out) {
    ThemeReader& theme = *ThemeReader::getInstance();
    std::vector<ThemeProblem> problems;
    theme.setProblemLog(&problems);
    // A relative path would be looked up among the application's files.
    std::error_code error;
    theme.parse(fs::absolute(file, error).string());
    // The log points at a local vector, so it must be detached before this function returns.
    theme.setProblemLog(nullptr);
    // Dropping the instance keeps one theme's state out of the next check. `problems` is local and
    // stays valid for the report.
    ThemeReader::destroyInstance();

    out.beginObject();
    out.key("path").string(file.string());
    out.key("problems").beginArray();
    for (const ThemeProblem& problem : problems) {
        out.beginObject();
        out.key("kind").string(kindName(problem.kind));
        out.key("file").string(problem.themeFile);
        out.key("line").integer(problem.line);
        out.key("name").string(problem.name);
        out.endObject();
    }
    out.endArray();
    out.key("ok").boolean(problems.empty());
    out.endObject();
    return problems.empty();
}
