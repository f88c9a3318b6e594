// theme: what the game reads from the theme under a chart folder.

#include <cstdio>

#include "Commands.h"
#include "ThemeJson.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "theme/ThemeReader.h"

int runTheme(const Arguments& args) {
    if (args.size() != 1 || args[0].starts_with("--"))
        return usageError("theme", "one chart folder expected");
    // The opaque rectangles decode the drum pictures through a back end.
    auto headless = engine::createHeadlessEngine();
    ThemeReader& theme = *ThemeReader::getInstance();
    theme.checkDirectory(args[0]);
    JsonWriter out(true);
    writeThemeJson(theme, out);
    std::printf("%s\n", out.str().c_str());
    ThemeReader::destroyInstance();
    return 0;
}
