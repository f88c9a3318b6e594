/*
 * Probes candidate paths in order of preference and returns the first readable one, or an empty
 * string.
 */
#include "select/MusicSearch.h"

#include "engine/FileUtils.h"

std::string MusicSearch::find(const std::string& chartPath, const std::string& musicPath) {
    const auto& files = engine::FileUtils::getInstance();
    // A file that cannot be opened plays no better than a missing one.
    if (!musicPath.empty() && files.isFileReadable(musicPath)) return musicPath;
    for (const std::string& base : {chartPath, musicPath}) {
        const size_t dot = base.rfind('.');
        if (dot == std::string::npos) continue;
        for (const char* extension : kExtensions) {
            // The dot itself is kept: "songs/a.tja" first becomes "songs/a.mp3".
            std::string candidate = base.substr(0, dot + 1) + extension;
            if (files.isFileReadable(candidate)) return candidate;
        }
    }
    return {};
}
