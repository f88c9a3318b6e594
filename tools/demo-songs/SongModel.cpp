/*
 * Turns a song description into points in time and checks that it is consistent. layoutBars walks
 * the sections once and gives bars and their tempo parts a start in seconds; the length, the demo
 * start, the expected notes and the checks all build on that list. The pattern lookups pick the
 * string for a bar by its section and its place there. expectedNotes spreads the digits of that
 * string over the bar's parts and relies on rules that validate enforces, so a song should pass
 * validate first.
 */
#include "SongModel.h"

#include <cmath>
#include <cstdlib>

namespace demo {

namespace {

// cycled returns a reference, so its result for an empty list needs an object that outlives the
// call.
const std::string kEmpty;

int digitCount(const std::string& text) {
    int count = 0;
    for (char c : text) count += (c >= '0' && c <= '9') ? 1 : 0;
    return count;
}

// Yields one part more than there are separators, so even an empty string gives one part, which
// validate then refuses for having no digits.
std::vector<std::string> splitParts(const std::string& notes) {
    std::vector<std::string> parts(1);
    for (char c : notes) {
        if (c == '|')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool isLong(int kind) {
    return kind == 5 || kind == 6 || kind == 7 || kind == 9;
}

// Hits asked for a balloon or potato: about six a second, never fewer than five.
int hitsFor(const ExpectedNote& note) {
    const double seconds = (note.endTime - note.time) / 1000.0;
    return std::max(5, static_cast<int>(std::lround(seconds * 6.0)));
}

bool courseActive(const Song& song, int course) {
    return song.levels[course] > 0;
}

}  // namespace

// Uses up the beats part by part. With two parts of 2 beats at 120 and 60 bpm and a start of 10 s,
// beat 3 takes 1 s for the first part and 1 s for the remaining beat, giving 12 s. Beats past the
// bar's end continue at the last tempo, so parts must not be empty.
double Bar::timeAt(double beat) const {
    double t = start;
    for (const Part& part : parts) {
        if (beat <= part.beats) return t + beat * 60.0 / part.bpm;
        beat -= part.beats;
        t += part.beats * 60.0 / part.bpm;
    }
    return t + beat * 60.0 / parts.back().bpm;
}

// t runs on through all sections, so a change to one bar's length moves everything after it. A 6/8
// bar has 4 × 6 ÷ 8 = 3 quarter beats; with tempi 120 and 60 each part gets 1.5 of them, lasting
// 0.75 s and 1.5 s. Parts are equal in beats, not in seconds.
std::vector<Bar> layoutBars(const Song& song) {
    std::vector<Bar> bars;
    double t = song.leadIn;
    for (size_t s = 0; s < song.sections.size(); ++s) {
        const Section& section = song.sections[s];
        t += section.delayBefore;
        for (int i = 0; i < section.bars; ++i) {
            Bar bar;
            bar.section = static_cast<int>(s);
            bar.indexInSection = i;
            bar.beats = 4.0 * section.numerator / section.denominator;
            bar.start = t;
            const double partBeats = bar.beats / static_cast<double>(section.tempi.size());
            for (double bpm : section.tempi) {
                bar.parts.push_back(Part{bpm, partBeats, t});
                t += partBeats * 60.0 / bpm;
            }
            bar.end = t;
            bars.push_back(bar);
        }
    }
    return bars;
}

double songLength(const Song& song) {
    const std::vector<Bar> bars = layoutBars(song);
    return (bars.empty() ? song.leadIn : bars.back().end) + song.tail;
}

double demoStart(const Song& song) {
    for (const Bar& bar : layoutBars(song))
        if (bar.section == song.demoSection) return bar.start;
    return 0.0;
}

// Lane N alone decides for the whole course, which is why validate demands the other lanes as
// well.
bool isBranched(const Section& section, int course) {
    return !section.branch[course][LaneN].empty();
}

// The index must not be negative. With two patterns, bar 5 takes pattern 1.
const std::string& cycled(const BarPatterns& patterns, int index) {
    if (patterns.empty()) return kEmpty;
    return patterns[static_cast<size_t>(index) % patterns.size()];
}

const std::string& barNotes(const Song& song, const Bar& bar, int course, int lane) {
    const Section& section = song.sections[bar.section];
    if (isBranched(section, course)) return cycled(section.branch[course][lane], bar.indexInSection);
    return cycled(section.notes[course], bar.indexInSection);
}

const std::string& barDrums(const Song& song, const Bar& bar) {
    const Section& section = song.sections[bar.section];
    if (!section.fill.empty() && bar.indexInSection == section.bars - 1) return section.fill;
    return cycled(section.drums, bar.indexInSection);
}

std::vector<ExpectedNote> expectedNotes(const Song& song, int course, int lane) {
    std::vector<ExpectedNote> notes;
    // Kept outside the bar loop, so a long note may run across parts and bars.
    int open = -1;  // index of the long note not yet closed
    for (const Bar& bar : layoutBars(song)) {
        const std::vector<std::string> parts = splitParts(barNotes(song, bar, course, lane));
        for (size_t p = 0; p < parts.size() && p < bar.parts.size(); ++p) {
            const Part& part = bar.parts[p];
            const int count = digitCount(parts[p]);
            int j = 0;
            for (char c : parts[p]) {
                if (c < '0' || c > '9') continue;
                // Digits share their part evenly. In a 4-beat part at 120 bpm starting at 2 s, the
                // digit with j = 3 of 8 lies 1.5 beats in, at 2750 ms.
                const double ms = (part.start + j * part.beats / count * 60.0 / part.bpm) * 1000.0;
                // Counted before any continue below, because rests and digits inside a long note
                // take up time too.
                ++j;
                const int digit = c - '0';
                if (open >= 0) {
                    ExpectedNote& note = notes[open];
                    if (digit == 9 && note.kind == 9) note.bonusTime = ms;
                    if (digit == 8) {
                        note.endTime = ms;
                        // A bonusTime of 0.0 means no further 9 was met. A potato from 4000 to
                        // 6000 ms then gets 5000.
                        if (note.kind == 9 && note.bonusTime == 0.0) note.bonusTime = (note.time + ms) * 0.5;
                        open = -1;
                    }
                    continue;
                }
                if (digit == 0) continue;
                notes.push_back(ExpectedNote{digit, ms, 0.0, 0});
                if (isLong(digit)) open = static_cast<int>(notes.size()) - 1;
            }
        }
    }
    // Hits depend on the end time, which is known only once the closing 8 has been read, hence the
    // separate pass. A balloon of 2 s asks for 12 hits, one of 0.5 s for the minimum of 5.
    for (ExpectedNote& note : notes)
        if (note.kind == 7 || note.kind == 9) note.hits = hitsFor(note);
    return notes;
}

// Lane N is enough: validate allows no balloons in branch sections, and elsewhere the lanes share
// the same notes.
std::vector<int> balloonList(const Song& song, int course) {
    std::vector<int> hits;
    for (const ExpectedNote& note : expectedNotes(song, course, LaneN))
        if (note.kind == 7 || note.kind == 9) hits.push_back(note.hits);
    return hits;
}

std::string validate(const Song& song) {
    const std::vector<Bar> bars = layoutBars(song);
    for (int course = 0; course < CourseCount; ++course) {
        if (!courseActive(song, course)) continue;
        for (int lane = 0; lane < LaneCount; ++lane) {
            // Holds the digit of the long note still open, or 0, and carries it from bar to bar
            // within one lane.
            int openKind = 0;
            for (const Bar& bar : bars) {
                const Section& section = song.sections[bar.section];
                const std::string where = song.folder + " course " + std::to_string(course) + " lane " +
                                          std::to_string(lane) + " section " + section.name + " bar " +
                                          std::to_string(bar.indexInSection);
                const bool branched = isBranched(section, course);
                if (branched && (section.tempi.size() != 1 || section.branch[course][lane].empty()))
                    return where + ": a branch section needs one tempo and all three lanes";
                if (branched && bar.indexInSection == 0 && openKind != 0)
                    return where + ": long note open across a branch start";
                const std::string& text = barNotes(song, bar, course, lane);
                const std::vector<std::string> parts = splitParts(text);
                if (parts.size() != section.tempi.size()) return where + ": parts do not match the tempi";
                const int total = digitCount(text);
                for (const std::string& part : parts) {
                    // "1010|1110" passes, as 4 × 2 = 8 digits; "10|1110" fails, as 2 × 2 is not 6.
                    // A silent bar still needs at least one "0" in each part.
                    if (digitCount(part) == 0 || digitCount(part) * static_cast<int>(parts.size()) != total)
                        return where + ": parts of a split bar need equal digit counts";
                }
                for (char c : text) {
                    if (c == '|') continue;
                    if (c < '0' || c > '9') return where + ": not a digit";
                    const int digit = c - '0';
                    if (openKind != 0) {
                        if (digit == 8)
                            openKind = 0;
                        else if (digit != 0 && !(digit == 9 && openKind == 9))
                            return where + ": only rests and the end inside a long note";
                    } else if (isLong(digit)) {
                        if (branched && (digit == 7 || digit == 9))
                            return where + ": no balloons inside branch sections";
                        openKind = digit;
                    } else if (digit == 8) {
                        return where + ": roll end without a roll";
                    }
                }
                // Together with the check at the branch start, this keeps a long note either
                // wholly inside one branch section or wholly outside.
                if (branched && bar.indexInSection == section.bars - 1 && openKind != 0)
                    return where + ": long note open across a branch end";
            }
            if (openKind != 0) return song.folder + ": long note open at the end";
        }
    }
    return {};
}

}  // namespace demo
