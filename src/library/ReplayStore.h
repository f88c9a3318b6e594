#pragma once
// The replays folder ($XDG_DATA_HOME/taiko/replays on a desktop): the best play of every course
// and the last plays made. Files are written whole or not at all; the folder is read once, when
// first asked (each file's part before its hits), and followed in memory after that. Files that
// cannot be read as replays are left where they are and count for nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "play/Replay.h"

class ReplayStore {
  public:
    /// Plays kept besides the best of each course.
    static constexpr size_t kLastKept = 20;

    /// Replays kept in `folder` (created when the first is saved); an empty name keeps none.
    explicit ReplayStore(std::string folder);

    /// Writes `replay` as the newest file and removes those that are neither among the last
    /// `kLastKept` nor the best of their course. Returns the file written; empty, with `error`
    /// saying why, when it could not be written.
    std::string save(Replay replay, std::string& error);
    /// The file of the best play (highest score, the earlier of equals) of `course` of the chart at
    /// `chartPath`; empty when there is none.
    std::optional<std::string> bestFile(const std::string& chartPath, int32_t course);
    /// The files kept, oldest first.
    std::vector<std::string> files();
    const std::string& folder() const { return folder_; }

  private:
    struct Entry {
        std::string file;
        std::string chartPath;
        int32_t course = 0;
        int32_t score = 0;
        int32_t sequence = 0;
    };
    void scan();
    void prune();
    const Entry* best(const std::string& chartPath, int32_t course) const;

    std::string folder_;
    bool scanned_ = false;
    /// Oldest first (by sequence).
    std::vector<Entry> entries_;
};
