#pragma once
// One chart of the library with its stored best results.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "chart/Tja.h"

/// Crown codes of a course's best result.
struct Crown {
    enum : int32_t { None = 0, Played = 1, Cleared = 2, SoulFull = 3, FullCombo = 4 };
    /// Whether `crown` says the course was cleared (at least `Cleared`).
    static constexpr bool isCleared(int32_t crown) { return crown >= Cleared; }
};

/// Best result of one course; all zero when nothing is stored.
struct HiScore {
    int32_t score = 0;
    int32_t crown = Crown::None;
    int32_t rate = 0;  // hit rate in percent belonging to `score`
};

/// Timing offsets in seconds, the song's and the global one, are kept within ±this: a larger one
/// (1e30 stored or typed) would keep a play from ever starting.
inline constexpr float kMaxOffsetSeconds = 10.0f;
/// `seconds` brought within ±kMaxOffsetSeconds; a value that is no number gives 0.
inline float clampOffset(float seconds) {
    return std::isfinite(seconds) ? std::clamp(seconds, -kMaxOffsetSeconds, kMaxOffsetSeconds) : 0.0f;
}

/// Per-song user settings kept in the hi-score file.
struct SongSettings {
    float offset = 0.0f;  // seconds, added to the global timing offset during play
};

struct Song {
    std::string fileName;  // as found in the folder
    std::string path;      // folder path + "/" + fileName
    std::string title;
    std::string subtitle;  // SUBTITLE from the chart header, for search
    std::string wave;      // full path of the music file
    int32_t sequence = 0;
    float demoStart = 0.0f;
    float offset = 0.0f;
    std::array<int32_t, CourseKind::Count> levels{};  // by course kind; 0 or less: no such course
    std::array<HiScore, CourseKind::Count> hiScores{};
    SongSettings settings;

    /// Sort orders of `SongList::sort`: scan sequence, file name, title (bytes).
    static bool compareSequenceAcsending(const Song& a, const Song& b) { return a.sequence < b.sequence; }
    static bool compareFileAcsending(const Song& a, const Song& b) { return a.fileName < b.fileName; }
    static bool compareNameAcsending(const Song& a, const Song& b) { return a.title < b.title; }
};
