#pragma once
// Reading the folders of one library walk (the song scan, the tool's check): each folder whole,
// at any depth and path length, with links followed to what they name, and with only a bounded
// number of folders held open however deep the walk goes.

#include <dirent.h>

#include <cstdint>
#include <string>
#include <vector>

/// A folder's identity on its device, to recognise a link back to a folder being walked.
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
    FolderReader() = default;
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;
    ~FolderReader();

    /// The regular files and folders of the folder at `path` (links resolved; anything else, or
    /// a broken link, left out) in the order the file system gives them, and its identity. The
    /// walk reads a folder only after its parent (depth one less) and calls `leave` when done with
    /// it. False when the folder cannot be opened or read.
    bool read(const std::string& path, int depth, std::vector<FolderEntry>& entries, FolderId& id);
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
};
