#include "chart/ChartFile.h"

#include <bit>
#include <cstring>

#include "text/AsciiText.h"

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The lowest high bit set marks the first zero byte of `word`.
uint64_t zeroBytes(uint64_t word) {
    return (word - kOnes) & ~word & kHighBits;
}

// Index of the first line feed or "/" from `at`, else `size`: a line's end and a comment are
// found in the same look, eight bytes at a step.
size_t findLineFeedOrSlash(const char* text, size_t at, size_t size) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    for (; at + 8 <= size; at += 8) {
        uint64_t word;
        std::memcpy(&word, text + at, sizeof word);
        const uint64_t found = zeroBytes(word ^ (kOnes * '\n')) | zeroBytes(word ^ (kOnes * '/'));
        if (found) return at + static_cast<size_t>(std::countr_zero(found)) / 8;
    }
    while (at < size && text[at] != '\n' && text[at] != '/') ++at;
    return at;
}

}  // namespace

bool ChartFile::open(const std::string& path) {
    const bool read = file_.open(path, kMaxBytes);
    split();
    return read;
}

void ChartFile::assign(std::string bytes) {
    file_.assign(std::move(bytes));
    split();
}

void ChartFile::split() {
    lines_.clear();
    sectionEnds.clear();
    sectionsIndexed = false;
    headerRead.reset();
    next_ = 0;
    // One pass over the bytes: each physical line is cut at its first "//" and trimmed as
    // `chartLineText` does, and only what is left of it is kept.
    const std::string_view text = file_.text();
    const char* const bytes = text.data();
    const size_t size = text.size();
    lines_.reserve(size / 32 + 1);
    int32_t number = 0;
    for (size_t start = 0; start < size;) {
        ++number;
        size_t end = findLineFeedOrSlash(bytes, start, size);
        size_t kept = end;
        while (end < size && bytes[end] == '/') {
            if (end + 1 < size && bytes[end + 1] == '/') {
                kept = end;
                end = findLineFeed(text, end + 2);
                break;
            }
            kept = end = findLineFeedOrSlash(bytes, end + 1, size);
        }
        size_t begin = start;
        while (begin < kept && isAsciiSpace(bytes[begin])) ++begin;
        while (kept > begin && isAsciiSpace(bytes[kept - 1])) --kept;
        if (kept > begin)
            lines_.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(kept - begin), number});
        start = end + 1;
    }
}

const char* ChartFile::failureText(engine::ReadFailure failure) {
    switch (failure) {
        case engine::ReadFailure::None:
            return "";
        case engine::ReadFailure::Missing:
            return "no such file";
        case engine::ReadFailure::Folder:
            return "is a folder, not a chart";
        case engine::ReadFailure::NotRegular:
            return "not a regular file";
        case engine::ReadFailure::Unreadable:
            return "cannot be read (no permission or a read error)";
        case engine::ReadFailure::TooLarge:
            return "too large to be a chart";
    }
    return "cannot be read";
}

bool ChartFile::readLine(std::string_view& line) {
    if (next_ >= lines_.size()) return false;
    const Line& found = lines_[next_++];
    line = std::string_view(file_.text().data() + found.begin, found.size);
    return true;
}

std::string_view chartLineText(std::string_view line) {
    return trimAscii(line.substr(0, line.find("//")));
}

void stringStripInplace(std::string& line) {
    const std::string_view kept = trimAscii(line);
    const size_t begin = static_cast<size_t>(kept.data() - line.data());
    line.erase(begin + kept.size());
    line.erase(0, begin);
}
