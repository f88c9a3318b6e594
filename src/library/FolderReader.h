#pragma once
// Reading the entries of one folder for the library walks (the song scan and the tool's check):
// whole, so the folder is closed again before the folders inside it are walked and the open files
// never grow with the depth; at any path length; with links followed to what they name.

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

/// The regular files and folders of the folder at `path`, in the order the file system gives
/// them (links resolved; anything else, or a broken link, left out), and the folder's identity.
/// False when the folder cannot be opened or read.
bool readFolder(const std::string& path, std::vector<FolderEntry>& entries, FolderId& id);
