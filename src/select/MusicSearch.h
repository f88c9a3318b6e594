#pragma once
// Finding a chart's music when the file its header names is missing: the chart's own name, then
// the named file's, each with the other usual sound extensions.

#include <array>
#include <string>

class MusicSearch {
  public:
    /// Tried in this order.
    static constexpr std::array<const char*, 8> kExtensions{"mp3",  "MP3",  "wav", "WAV",
                                                            "wave", "WAVE", "ogg", "OGG"};

    /// `musicPath` when it can be read; else the first readable file made from `chartPath`, then
    /// from `musicPath`, by replacing what follows its last "." by each extension in turn. Empty
    /// when none can be read.
    static std::string find(const std::string& chartPath, const std::string& musicPath);
};
