#pragma once
// The song library: the chart folder scanned into genres and songs, and the hi-score files kept
// beside the charts.

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "library/FolderReader.h"
#include "library/Genre.h"
#include "text/TextFile.h"

class SongList {
  public:
    /// Rebuilds the library from the folder `root`, numbers it and sorts it by tk_song_order.
    void checkDirectory(const std::string& root);
    /// Walks one folder and the folders inside it.
    void checkSubDirectory(const std::string& path, int32_t depth);
    /// The same rebuild as `checkDirectory`, in steps: `beginScan` empties the library and starts
    /// the walk, each `scanFor` goes on with it for about `budget` (at least one file or folder)
    /// and returns true once the library is complete, numbered and sorted.
    void beginScan(const std::string& root);
    bool scanFor(std::chrono::steady_clock::duration budget);
    /// A walk begun by `beginScan` is not complete yet.
    bool scanning() const { return !walk_.empty(); }
    /// Handles one regular file `name` of the folder `folderPath` for `genre`.
    void checkFile(const std::string& name, const std::string& folderPath, Genre& genre);
    /// Reorders genres and songs: 0 by scan sequence, 1 by file name, 2 by song name; other
    /// values do nothing.
    void sort(int order);

    /// Name of the hi-score file of a chart: the path without its last extension + ".tjhiscr".
    static std::string hiScorePath(const std::string& chartPath);
    /// Fills the six records (and `settings` when given) from the chart's hi-score file; leaves
    /// them untouched when there is nothing to read.
    static void parseHiScore(const std::string& chartPath, HiScores& hiScores,
                             SongSettings* settings = nullptr);
    /// The bytes `saveHiScore` writes.
    static std::string formatHiScore(const HiScores& hiScores, const SongSettings& settings);
    /// Replaces the chart's hi-score file. A file that cannot be written is named on standard
    /// error, the previous file stays as it was and `why` (when given) gets the system's reason.
    /// Returns whether the file was written.
    static bool saveHiScore(const std::string& chartPath, const HiScores& hiScores,
                            const SongSettings& settings, std::string* why = nullptr);

    /// The genres in their final order (the built-in genre, when it has songs, last by scan).
    std::vector<Genre> genres;
    /// Folders the last scan could not read (passed over; the tools report them).
    std::vector<std::string> unreadableFolders;
    /// The last scan gave up after `FolderReader::kMaxFolders` folders (or `setMaxFolders`).
    bool folderLimitReached = false;
    /// The most folders a scan lists.
    void setMaxFolders(size_t most) { folders_.setMaxFolders(most); }

  private:
    void resetBuiltInGenre();
    void enterFolder(const std::string& path, int32_t depth);
    /// One entry of the innermost folder being walked, or leaving it when none is left.
    void walkStep();
    void leaveFolder();
    void finishScan();
    void readGenreIni(const std::string& name, const std::string& folderPath, Genre& genre);
    /// `parseHiScore` of bytes already read.
    static void parseHiScoreBytes(std::string_view bytes, HiScores& hiScores, SongSettings* settings);

    // A folder being walked: its listing, the regular files of it to look names up in, the next
    // entry, the genre on the stack it fills and its descriptor to read files by name (−1: by path).
    struct WalkFolder {
        std::string path;
        int32_t depth = 0;
        std::vector<FolderEntry> entries;
        std::unordered_set<std::string_view> files;
        size_t next = 0;
        size_t genre = 0;
        int descriptor = -1;
    };

    Genre builtIn_;
    std::vector<std::unique_ptr<WalkFolder>> walk_;  // outermost first
    std::vector<Genre> stack_;                       // genres being filled during the walk, innermost last
    FolderReader folders_;
    // Regular files of the folder whose file is being handled, during a walk, and the folder's
    // descriptor to read them by name (−1: by path).
    const std::unordered_set<std::string_view>* folderFiles_ = nullptr;
    int folder_ = -1;
    // The last file read and hi-score file name, their room kept for the next.
    TextFile text_;
    std::string bytes_;
    std::string hiScoreName_;
};
