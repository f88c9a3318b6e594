/*
 * Turns a song description into the bytes of a TJA chart: the title is encoded first, then the
 * header is written, then one block for each course with a level above 0. Within a course, a
 * ChartState carries the values last written from section to section, so its commands appear only
 * on a change. That makes output order matter: a section's commands come before its bars, and the
 * tempo in the state must follow the text already written, including tempo changes inside a split
 * bar.
 */
#include "ChartWriter.h"

#include <iconv.h>

#include <cmath>
#include <cstdio>

namespace demo {

namespace {

// Indexed by course number, as the lane commands are by lane number, so the order must match the
// enums.
const char* const kCourseNames[CourseCount] = {"Easy", "Normal", "Hard", "Oni", "Edit"};
const char* const kLaneCommands[LaneCount] = {"#N", "#E", "#M"};

// The format must take exactly one double. %g drops trailing zeros (128.0 gives 128), %.3f keeps
// milliseconds (-2.0 gives -2.000).
std::string number(double value, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool toShiftJis(const std::string& utf8, std::string& out) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = utf8;
    // CP932 needs at most two bytes for a character and UTF-8 at least one, so twice the input is
    // enough. Seven hiragana take 21 bytes: the buffer gets 46, iconv leaves 32, and 14 are copied
    // out.
    std::string buffer(in.size() * 2 + 4, '\0');
    char* source = in.data();
    size_t sourceLeft = in.size();
    char* target = buffer.data();
    size_t targetLeft = buffer.size();
    const size_t result = iconv(cd, &source, &sourceLeft, &target, &targetLeft);
    iconv_close(cd);
    // The descriptor is already closed on both paths, and out stays unchanged on failure.
    if (result == static_cast<size_t>(-1) || sourceLeft != 0) return false;
    out.assign(buffer.data(), buffer.size() - targetLeft);
    return true;
}

// One bar: the parts of a split bar on their own lines with the tempo change between them.
void writeBar(std::string& out, const Section& section, const std::string& notes) {
    // Each '|' moves on to the next tempo, so tempi needs one entry for each part. "10|10" at 160
    // and 128 becomes "10", "#BPMCHANGE 128" and "10," on three lines; equal neighbours give only
    // the line break.
    size_t part = 0;
    for (char c : notes) {
        if (c == '|') {
            ++part;
            out += "\n";
            if (section.tempi[part] != section.tempi[part - 1])
                out += "#BPMCHANGE " + number(section.tempi[part], "%g") + "\n";
        } else {
            out += c;
        }
    }
    out += ",\n";
}

// Chart state that commands change, so a command is written only where the value changes.
struct ChartState {
    // Replaced by the header's tempo before use; the other defaults are what a TJA chart starts
    // with.
    double bpm = 0.0;
    int numerator = 4, denominator = 4;
    double scroll = 1.0;
    bool gogo = false;
    bool barlines = true;
};

void writeSectionCommands(std::string& out, const Section& section, ChartState& state) {
    // A delay and a section mark are events, not states, so they are written whenever the section
    // has them.
    if (section.delayBefore != 0.0) out += "#DELAY " + number(section.delayBefore, "%.3f") + "\n";
    if (section.numerator != state.numerator || section.denominator != state.denominator) {
        out += "#MEASURE " + std::to_string(section.numerator) + "/" + std::to_string(section.denominator) +
               "\n";
        state.numerator = section.numerator;
        state.denominator = section.denominator;
    }
    if (section.tempi.front() != state.bpm) {
        out += "#BPMCHANGE " + number(section.tempi.front(), "%g") + "\n";
        state.bpm = section.tempi.front();
    }
    if (section.scroll != state.scroll) {
        out += "#SCROLL " + number(section.scroll, "%g") + "\n";
        state.scroll = section.scroll;
    }
    if (section.gogo != state.gogo) {
        out += section.gogo ? "#GOGOSTART\n" : "#GOGOEND\n";
        state.gogo = section.gogo;
    }
    if (section.barlines != state.barlines) {
        out += section.barlines ? "#BARLINEON\n" : "#BARLINEOFF\n";
        state.barlines = section.barlines;
    }
    if (section.sectionMark) out += "#SECTION\n";
}

void writeCourse(std::string& out, const Song& song, int course) {
    out += std::string("COURSE:") + kCourseNames[course] + "\n";
    out += "LEVEL:" + std::to_string(song.levels[course]) + "\n";
    std::string balloons;
    for (int hits : balloonList(song, course))
        balloons += (balloons.empty() ? "" : ",") + std::to_string(hits);
    out += "BALLOON:" + balloons + "\n";
    out += "SCOREINIT:" + std::to_string(song.scoreInit[course]) + "\n";
    out += "SCOREDIFF:" + std::to_string(song.scoreDiff[course]) + "\n\n#START\n";

    const std::vector<Bar> bars = layoutBars(song);
    // Fresh for each course, since each starts again from the header's BPM; the first section then
    // needs no tempo command.
    ChartState state;
    state.bpm = song.sections.front().tempi.front();
    for (size_t s = 0; s < song.sections.size(); ++s) {
        const Section& section = song.sections[s];
        writeSectionCommands(out, section, state);
        std::vector<const Bar*> own;
        for (const Bar& bar : bars)
            if (bar.section == static_cast<int>(s)) own.push_back(&bar);
        auto writeBars = [&](int lane) {
            for (const Bar* bar : own) {
                // A split bar ends at another tempo; the next one starts again at the first.
                if (section.tempi.front() != state.bpm) {
                    out += "#BPMCHANGE " + number(section.tempi.front(), "%g") + "\n";
                    state.bpm = section.tempi.front();
                }
                writeBar(out, section, barNotes(song, *bar, course, lane));
                // After a bar that ends at 128, a section starting at 128 gets no command.
                state.bpm = section.tempi.back();
            }
        };
        if (!isBranched(section, course)) {
            writeBars(LaneN);
            continue;
        }
        out += "#BRANCHSTART " + section.branchCondition + "\n";
        for (int lane = 0; lane < LaneCount; ++lane) {
            out += std::string(kLaneCommands[lane]) + "\n";
            if (lane == LaneM && section.levelHoldInMaster) out += "#LEVELHOLD\n";
            writeBars(lane);
        }
        out += "#BRANCHEND\n";
    }
    out += "#END\n\n";
}

}  // namespace

std::string musicFileName(const Song& song) {
    return song.folder + ".ogg";
}
std::string chartFileName(const Song& song) {
    return song.folder + ".tja";
}

bool writeChart(const Song& song, std::string& bytes, std::string& error) {
    std::string title = song.title;
    // Done before bytes is cleared, so a failed title leaves the caller's buffer as it was.
    if (song.encoding == TitleEncoding::ShiftJis && !toShiftJis(song.title, title)) {
        error = song.folder + ": the title has no Shift_JIS form";
        return false;
    }
    bytes.clear();
    if (song.encoding == TitleEncoding::Utf8Bom) bytes += "\xEF\xBB\xBF";
    // A comment first: readers that keep the byte-order mark then lose only this line.
    bytes += "// Generated by tools/demo-songs; edit the song description there, not this file.\n";
    bytes += "TITLE:" + title + "\n";
    bytes += "SUBTITLE:" + song.subtitle + "\n";
    bytes += "BPM:" + number(song.sections.front().tempi.front(), "%g") + "\n";
    bytes += "WAVE:" + musicFileName(song) + "\n";
    // TJA counts the offset the other way round: a lead-in of 2 seconds is written as -2.000.
    bytes += "OFFSET:" + number(-song.leadIn, "%.3f") + "\n";
    bytes += "DEMOSTART:" + number(demoStart(song), "%.3f") + "\n";
    bytes += "SONGVOL:" + std::to_string(song.songVol) + "\n";
    bytes += "SEVOL:" + std::to_string(song.seVol) + "\n\n";
    for (int course : {Edit, Oni, Hard, Normal, Easy})
        if (song.levels[course] > 0) writeCourse(bytes, song, course);
    return true;
}

}  // namespace demo
