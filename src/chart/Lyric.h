#pragma once
// A lyric line of a course: shown from its time until the next one.

#include <string>

struct Lyric {
    float time = 0.0f;  ///< ms, on the scale of the records' times
    /// UTF-8; "\n" written in the chart is a line break here. Empty clears the line.
    std::string text;
};
