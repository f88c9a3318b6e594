/*
 * Keeps the whole file in memory and hands out views into it; every way of loading ends in a
 * rewind, even a failed one, so reading starts at the first line.
 */
#include "text/TextFile.h"

#include "text/AsciiText.h"

bool TextFile::open(const std::string& path, size_t maxBytes) {
    const bool read = engine::readFileInto(-1, path, bytes_, maxBytes, &failure_);
    rewind();
    return read;
}

bool TextFile::openListed(int folder, const std::string& name, size_t maxBytes) {
    const bool read = engine::readListedFileInto(folder, name, bytes_, maxBytes, &failure_);
    rewind();
    return read;
}

void TextFile::assign(std::string bytes) {
    bytes_ = std::move(bytes);
    failure_ = engine::ReadFailure::None;
    rewind();
}

void TextFile::rewind() {
    // Editors on some desktops start UTF-8 files with a mark that would stick to the first key.
    start_ = std::string_view(bytes_).starts_with("\xEF\xBB\xBF") ? 3 : 0;
    pos_ = 0;
    lineNumber_ = 0;
}

bool TextFile::nextLine(std::string_view& line) {
    const std::string_view rest = text().substr(pos_);
    if (rest.empty()) return false;
    const size_t newline = findLineFeed(rest, 0);
    line = rest.substr(0, newline);
    // A last line without a line feed must not push the position past the end: for "a\nb" it goes
    // from 0 to 2 to 3.
    pos_ += newline == rest.size() ? newline : newline + 1;
    ++lineNumber_;
    return true;
}
