#pragma once
// Finds and reads application files: search paths over the resources folder, existence checks,
// whole-file reads and property-list dictionaries.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    /// The one instance; it starts with no search path (the program sets them).
    static FileUtils& getInstance();

    /// Appends `dir` to the search paths (or puts it first when `front`).
    void addSearchPath(const std::string& dir, bool front = false);
    void setSearchPaths(const std::vector<std::string>& dirs);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    /// Absolute paths are returned unchanged when they exist; a relative name is looked up in each
    /// search path in order. Empty when nothing is found.
    std::string fullPathForFilename(const std::string& name) const;
    /// True for an existing regular file (relative names go through the search paths).
    bool isFileExist(const std::string& path) const;
    /// True for an existing regular file that can be opened for reading.
    bool isFileReadable(const std::string& path) const;
    /// True for an existing directory (relative names go through the search paths).
    bool isDirectoryExist(const std::string& path) const;
    /// The whole file as bytes; empty optional when it cannot be found or read.
    std::optional<std::string> getDataFromFile(const std::string& path) const;
    /// Names of the entries of a directory (no "." or ".."), sorted; empty when it cannot be read.
    std::vector<std::string> listDirectory(const std::string& path) const;

    /// Reads a property list (XML or binary) whose top level is a dictionary and returns its string
    /// entries; numbers and booleans are given as text, other values are left out. Empty on failure.
    std::map<std::string, std::string> getValueMapFromFile(const std::string& path) const;

  private:
    FileUtils();

    std::vector<std::string> searchPaths_;
};

/// `open(path, flags)` for a path of any length: one longer than the system takes is opened a
/// stretch of folders at a time. A descriptor, or −1 with errno set.
int openPath(const std::string& path, int flags);

/// Why `readFile` gave nothing.
enum class ReadFailure { None, Missing, Folder, NotRegular, Unreadable, TooLarge };

/// The whole regular file at `path` (taken as it is, no search paths) as bytes; empty optional
/// when it is missing, not a regular file, cannot be read or holds more than `maxBytes` bytes,
/// and then `failure` (when given) says which. Devices and FIFOs are never read from.
std::optional<std::string> readFile(const std::string& path, size_t maxBytes = SIZE_MAX,
                                    ReadFailure* failure = nullptr);

/// The same read of `name` relative to the open folder descriptor `folder` (a path of any length
/// when `folder` is negative) into `bytes`, whose room is reused: a walk reading many files
/// allocates rarely and finds each in its folder without looking up the whole path. False where
/// `readFile` gives nothing, and then `bytes` is empty.
bool readFileInto(int folder, const std::string& name, std::string& bytes, size_t maxBytes = SIZE_MAX,
                  ReadFailure* failure = nullptr);
/// `readFileInto` for a file that a listing of its folder has just shown to be a regular file: its
/// size comes from a seek rather than a status call, which costs a library scan more than the read
/// itself. Anything else found in its place is refused as `readFileInto` refuses it.
bool readListedFileInto(int folder, const std::string& name, std::string& bytes, size_t maxBytes = SIZE_MAX,
                        ReadFailure* failure = nullptr);

}  // namespace engine
