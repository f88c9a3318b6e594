#pragma once
// A list of charts the player marked, by chart path, kept in a small JSON file: the favourites
// and the songs recently played (each with the course played). The file is replaced atomically;
// one that cannot be read as such a list is moved aside (to NAME.broken, or NAME.broken.2 and
// so on) and the list starts empty. Entries whose chart has gone stay in the file.

#include <cstddef>
#include <string>
#include <vector>

class ChartMarks {
  public:
    struct Entry {
        std::string path;
        int course = -1;  // the course kind played, −1 for none
        bool operator==(const Entry&) const = default;
    };

    /// A list kept in `file`, holding at most `limit` entries (0: no limit). Nothing is read yet.
    explicit ChartMarks(std::string file, size_t limit = 0);

    /// Reads the file; a missing one gives an empty list, a broken one is moved aside first.
    void load();
    /// Writes the list; false (the file as it was) when it could not be written.
    bool save() const;

    bool contains(const std::string& path) const;
    /// Adds `path` at the end when it is not listed, else removes it; returns whether it is listed now.
    bool toggle(const std::string& path);
    /// Puts `entry` first, dropping an older entry of the same chart and the oldest beyond the limit.
    void pushFront(const Entry& entry);

    const std::vector<Entry>& entries() const { return entries_; }
    const std::string& file() const { return file_; }

    /// The file's bytes for `entries`; `parse` reads them back, false for anything else.
    static std::string format(const std::vector<Entry>& entries);
    static bool parse(const std::string& bytes, std::vector<Entry>& entries);

  private:
    void setAside() const;

    std::string file_;
    size_t limit_;
    std::vector<Entry> entries_;
};
