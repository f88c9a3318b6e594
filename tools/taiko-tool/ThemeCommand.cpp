// theme: what the game reads from the theme under a chart folder.

#include <cstdio>
#include <memory>
#include <string>

#include "Commands.h"
#include "ThemeJson.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "theme/ThemeReader.h"

namespace {

int runTheme(const std::string& folder) {
    // The opaque rectangles decode the drum pictures through a back end.
    auto headless = engine::createHeadlessEngine();
    ThemeReader& theme = *ThemeReader::getInstance();
    theme.checkDirectory(folder);
    JsonWriter out(true);
    writeThemeJson(theme, out);
    std::printf("%s\n", out.str().c_str());
    ThemeReader::destroyInstance();
    return 0;
}

}  // namespace

CommandRun defineTheme(CLI::App& command) {
    auto folder = std::make_shared<std::string>();
    command.add_option("CHARTFOLDER", *folder, "The chart folder holding theme/default")->required();
    return [folder] { return runTheme(*folder); };
}
