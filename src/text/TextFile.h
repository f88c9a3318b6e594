#pragma once
// The one reader of text files (charts, theme files, genre.ini): the whole file is read at once,
// a UTF-8 byte-order mark at its start is dropped, and physical lines are handed out whole,
// however long, without their line feed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/FileUtils.h"

class TextFile {
  public:
    /// Reads the regular file at `path` (no search paths); false when it cannot be read or is
    /// larger than `maxBytes`, with the reason in `failure()`.
    bool open(const std::string& path, size_t maxBytes = SIZE_MAX);
    /// The same for `name`, which a listing of the open folder descriptor `folder` (a path when
    /// negative) has just shown to be a regular file (`engine::readListedFileInto`). The room of
    /// the previous file's bytes is reused.
    bool openListed(int folder, const std::string& name, size_t maxBytes = SIZE_MAX);
    /// Takes `bytes` as the file's contents.
    void assign(std::string bytes);

    /// Why the last `open` failed.
    engine::ReadFailure failure() const { return failure_; }
    /// Every byte as read, a byte-order mark included.
    const std::string& bytes() const { return bytes_; }
    /// The text after the byte-order mark.
    std::string_view text() const { return std::string_view(bytes_).substr(start_); }

    /// The next physical line without its line feed (a carriage return stays); false at the end.
    /// The view stays valid while the file is open.
    bool nextLine(std::string_view& line);
    /// Byte offset in `text()` of the next line.
    size_t tell() const { return pos_; }
    /// Physical line number (from 1) of the last line handed out.
    int lineNumber() const { return lineNumber_; }

  private:
    void rewind();

    std::string bytes_;
    size_t start_ = 0;
    size_t pos_ = 0;
    int lineNumber_ = 0;
    engine::ReadFailure failure_ = engine::ReadFailure::None;
};
