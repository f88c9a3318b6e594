/*
 * Saves pictures below the resources folder and records each one. A failed save adds its path to
 * the failures but stops nothing, and the picture is still listed.
 */
#include "Output.h"

namespace art {

Output::Output(std::string resources) : resources_(std::move(resources)) {
    // Paths are joined as plain text, so the folder must end in a slash.
    if (!resources_.empty() && resources_.back() != '/') resources_ += '/';
}

void Output::theme(Canvas& canvas, const std::string& name, const std::string& label, int columns, int rows) {
    std::string path = themeDir() + name;
    if (!canvas.save(path)) fail(path);
    pictures_.push_back({label, path, columns, rows});
}

void Output::app(Canvas& canvas, const std::string& name) {
    std::string path = resources_ + name;
    if (!canvas.save(path)) fail(path);
    pictures_.push_back({name, path, 1, 1});
}

void Output::fail(const std::string& what) {
    failures_.push_back(what);
}

}  // namespace art
