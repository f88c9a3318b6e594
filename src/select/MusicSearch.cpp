/*
 * Probes for a sound file by name and returns the first candidate that exists.
 */
#include "select/MusicSearch.h"

#include "engine/FileUtils.h"

std::string MusicSearch::find(const std::string& chartPath, const std::string& musicPath) {
    const auto& files = engine::FileUtils::getInstance();
    if (!musicPath.empty() && files.isFileExist(musicPath)) return musicPath;
    for (const std::string& base : {chartPath, musicPath}) {
        const size_t dot = base.rfind('.');
        if (dot == std::string::npos) continue;
        for (const char* extension : kExtensions) {
            // The dot is kept and only what follows it goes: "song.v2.tja" is tried as
            // "song.v2.mp3" first.
            std::string candidate = base.substr(0, dot + 1) + extension;
            if (files.isFileExist(candidate)) return candidate;
        }
    }
    return {};
}
