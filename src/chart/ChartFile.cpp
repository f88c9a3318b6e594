#include "chart/ChartFile.h"

#include "text/AsciiText.h"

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
    const std::string_view text = file_.text();
    std::string_view line;
    while (file_.nextLine(line)) {
        const std::string_view kept = chartLineText(line);
        if (kept.empty()) continue;
        lines_.push_back({static_cast<uint32_t>(kept.data() - text.data()),
                          static_cast<uint32_t>(kept.size()), file_.lineNumber()});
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
    line = file_.text().substr(found.begin, found.size);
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
