#pragma once
// A chart file as the reader sees it: read once, then its lines with "//" comments cut, white
// space trimmed and empty lines left out. The lines are kept, so several courses of one file are
// read without reading or decoding it again; positions are line indices.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "chart/Tja.h"
#include "text/TextFile.h"

class ChartFile {
  public:
    /// Real charts stay below 1 MB; a larger file is refused before it is read.
    static constexpr size_t kMaxBytes = 16u * 1024u * 1024u;

    /// Reads and splits the file; false when it cannot be read or is larger than `kMaxBytes`.
    bool open(const std::string& path);
    /// Takes `bytes` as the chart's contents.
    void assign(std::string bytes);
    /// Why the last `open` failed.
    engine::ReadFailure failure() const { return file_.failure(); }
    /// The reason given to the user for a chart that could not be read ("no such file", …,
    /// "too large to be a chart"); empty for `None`.
    static const char* failureText(engine::ReadFailure failure);
    /// The file's bytes as read.
    const std::string& bytes() const { return file_.bytes(); }

    /// The next line; false at the end. The view stays valid while the file is open.
    bool readLine(std::string_view& line) {
        if (next_ >= lines_.size()) return false;
        const Line& found = lines_[next_++];
        line = std::string_view(file_.text().data() + found.begin, found.size);
        return true;
    }
    /// Index of the next line.
    size_t tell() const { return next_; }
    /// Continues reading at line index `line` (clamped to the number of lines).
    void seek(size_t line) { next_ = std::min(line, lines_.size()); }
    void rewind() { seek(0); }
    /// Physical line number (from 1) of the last line returned; 0 before the first.
    int lineNumber() const { return next_ == 0 ? 0 : lines_[next_ - 1].number; }

    /// The course values in force at an "#END" line, and where its section starts.
    struct SectionEnd {
        size_t start;  // line index of the section's first line
        CourseInfo course;
    };
    /// Filled by the reader on its first walk over the course sections.
    std::vector<SectionEnd> sectionEnds;
    bool sectionsIndexed = false;

    /// The header a course parse read from these lines for a chart in `directory`, kept for the
    /// courses that follow.
    struct HeaderRead {
        std::string directory;
        const std::unordered_set<std::string_view>* folderFiles;  // the listing it was read with
        Tja header;
        bool waveFound;
    };
    std::optional<HeaderRead> headerRead;

  private:
    struct Line {
        uint32_t begin;
        uint32_t size;
        int32_t number;
    };
    void split();

    TextFile file_;
    std::vector<Line> lines_;
    size_t next_ = 0;
};

/// Removes white space (space, \t, \n, \v, \f, \r) from both ends; bytes of 128 or more stop it.
void stringStripInplace(std::string& line);
/// `line` cut at its first "//" and trimmed as the two operations above do.
std::string_view chartLineText(std::string_view line);
