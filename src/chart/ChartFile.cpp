#include "chart/ChartFile.h"

#include <algorithm>
#include <optional>

#include "engine/FileUtils.h"
#include "text/AsciiText.h"

bool ChartFile::open(const std::string& path) {
    std::optional<std::string> bytes = engine::readFile(path);
    if (!bytes) return false;
    bytes_ = std::move(*bytes);
    // A byte-order mark would otherwise stick to the first key and hide it (often TITLE).
    if (bytes_.starts_with("\xEF\xBB\xBF")) bytes_.erase(0, 3);
    seek(0);
    return true;
}

void ChartFile::seek(size_t pos) {
    pos_ = std::min(pos, bytes_.size());
    // Line numbers are only reported after a pass from the top, which is where seeks go back to
    // a section start; count them again so the number stays right.
    nextLineNumber_ = 1 + static_cast<int>(std::count(bytes_.begin(), bytes_.begin() + pos_, '\n'));
    lineNumber_ = 0;
}

bool ChartFile::readLine(std::string& line) {
    while (pos_ < bytes_.size()) {
        // Look for the line end within one piece only: scanning on to a far newline for every
        // piece of a huge line would make reading it quadratic.
        const size_t window = std::min(bytes_.size() - pos_, kMaxPiece);
        const size_t found = std::string_view(bytes_).substr(pos_, window).find('\n');
        const size_t newline = found == std::string_view::npos ? std::string::npos : pos_ + found;
        const size_t end = newline == std::string::npos ? pos_ + window : newline + 1;
        line.assign(bytes_, pos_, end - pos_);
        pos_ = end;
        lineNumber_ = nextLineNumber_;
        if (newline != std::string::npos) ++nextLineNumber_;
        removeVemoCommentInplace(line);
        stringStripInplace(line);
        if (!line.empty()) return true;
    }
    return false;
}

void removeVemoCommentInplace(std::string& line) {
    const size_t comment = line.find("//");
    if (comment != std::string::npos) line.resize(comment);
}

void stringStripInplace(std::string& line) {
    // Erased in place: the library scan strips every line of every chart.
    const std::string_view kept = trimAscii(line);
    const size_t begin = static_cast<size_t>(kept.data() - line.data());
    line.erase(begin + kept.size());
    line.erase(0, begin);
}
