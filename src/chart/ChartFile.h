#pragma once
// A chart file read line by line: long physical lines come in pieces, "//" comments are cut,
// white space is trimmed and empty lines are skipped. Positions allow returning to a section.

#include <cstddef>
#include <string>
#include <string_view>

class ChartFile {
  public:
    /// Longest piece of one physical line handed over as a line, in bytes.
    static constexpr size_t kMaxPiece = 1022;

    /// Reads the whole file; a UTF-8 byte-order mark at its start is dropped. False when the
    /// file cannot be read.
    bool open(const std::string& path);

    /// The next non-empty line after comment removal and trimming; false at the end.
    bool readLine(std::string& line);

    /// Byte offset just after the last piece read.
    size_t tell() const { return pos_; }
    /// Continues reading at byte offset `pos` (clamped to the file's size).
    void seek(size_t pos);
    void rewind() { seek(0); }
    /// Physical line number (from 1) of the last line returned.
    int lineNumber() const { return lineNumber_; }

  private:
    std::string bytes_;
    size_t pos_ = 0;
    int lineNumber_ = 0;
    int nextLineNumber_ = 1;
};

/// Cuts `line` at its first "//".
void removeVemoCommentInplace(std::string& line);
/// Removes white space (space, \t, \n, \v, \f, \r) from both ends; bytes of 128 or more stop it.
void stringStripInplace(std::string& line);
