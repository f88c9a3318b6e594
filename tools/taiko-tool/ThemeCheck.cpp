// The theme checker of `taiko-tool check`: problems the game passes over in silence.

#include <string>
#include <vector>

#include "Checkers.h"
#include "theme/ThemeReader.h"

namespace fs = std::filesystem;

namespace {

const char* kindName(ThemeProblem::Kind kind) {
    switch (kind) {
        case ThemeProblem::Kind::MissingFile:
            return "missing file";
        case ThemeProblem::Kind::UnknownPart:
            return "unknown part";
        case ThemeProblem::Kind::UnknownFont:
            return "unknown font";
    }
    return "";
}

}  // namespace

bool acceptsTheme(const fs::path& file) {
    return file.string().ends_with("/theme/default/default.csv");
}

bool checkTheme(const fs::path& file, JsonWriter& out) {
    ThemeReader& theme = *ThemeReader::getInstance();
    std::vector<ThemeProblem> problems;
    theme.setProblemLog(&problems);
    theme.parse(file.string());
    theme.setProblemLog(nullptr);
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
