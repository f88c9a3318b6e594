#pragma once
// Reading the folders of one library walk (the song scan, the tool's check): each folder whole,
// at any depth and path length, with links followed to what they name, and with only a bounded
// number of folders held open however deep the walk goes. Links may reach one folder by many
// paths (2^K paths through K folders of two links each) or lead to other file systems ("/proc"),
// so a walk lists each folder once, stays on its root's file system and gives up after
// `kMaxFolders` folders.

#include <dirent.h>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

/// A folder's identity on its device.
struct FolderId {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FolderId&) const = default;
};

struct FolderEntry {
    enum class Type { File, Folder };
    std::string name;
    Type type;  // of the entry, or of what a link names
};

class FolderReader {
  public:
    static constexpr size_t kMaxFolders = 100000;
    /// What `read` found.
    enum class Result {
        Listed,       // the entries were read
        Unreadable,   // the folder cannot be opened or read
        Again,        // the folder was listed before in this walk, by another path
        OtherDevice,  // the folder lies on another file system than the walk's root
        TooMany,      // the walk has listed its most folders and reads no more
    };

    FolderReader() = default;
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;
    ~FolderReader();

    /// The regular files and folders of the folder at `path` (links resolved; anything else, or
    /// a broken link, left out) in the order the file system gives them; `entries` is left empty
    /// unless the result is `Listed`. Depth 0 starts a new walk at its root. The walk reads a
    /// folder only after its parent (depth one less) and calls `leave` when done with it.
    Result read(const std::string& path, int depth, std::vector<FolderEntry>& entries);
    /// Sets the most folders a walk lists (`kMaxFolders` unless set).
    void setMaxFolders(size_t most) { maxFolders_ = most; }
    /// The last walk stopped listing at its most folders.
    bool limitReached() const { return limitReached_; }
    /// The walk is done with the folder it read at `depth`.
    void leave(int depth);
    /// A descriptor of the folder last read at `depth`, open until `leave(depth)`, to open its
    /// files by name alone; −1 when that folder is not held open (in a very deep walk).
    int descriptor(int depth) const;

  private:
    // The folders of the current path are held open while they are few, and beyond that every
    // so many levels: the others are opened relative to the nearest held one, so a folder or file
    // is found without looking up its whole path each time.
    struct Anchor {
        DIR* dir;
        std::string path;
        int depth;
    };
    std::vector<Anchor> anchors_;

    struct IdHash {
        size_t operator()(const FolderId& id) const {
            return std::hash<uint64_t>()(id.inode * 31 + id.device);
        }
    };
    std::unordered_set<FolderId, IdHash> listed_;
    uint64_t rootDevice_ = 0;
    size_t maxFolders_ = kMaxFolders;
    bool limitReached_ = false;
};
