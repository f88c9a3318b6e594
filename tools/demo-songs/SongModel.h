#pragma once
// One description per demo song: tempo map, bars, chords, melody, drums and the note patterns of
// every course. The generator makes the music and the chart from it; the demo test checks the
// chart reader's times against the beats computed here.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

enum Course { Easy, Normal, Hard, Oni, Edit, CourseCount };
enum Lane { LaneN, LaneE, LaneM, LaneCount };
enum class TitleEncoding { Ascii, ShiftJis, Utf8Bom };

/// Per-bar strings are cycled over the bars of a section; an empty list means "nothing".
using BarPatterns = std::vector<std::string>;

/// A run of bars sharing measure, tempo, chart commands and patterns.
struct Section {
    std::string name;
    int bars = 4;
    int numerator = 4;
    int denominator = 4;
    /// Tempo of the bar; with several values each bar is split into that many equal parts,
    /// the n-th played at tempi[n] (a tempo change inside the bar).
    std::vector<double> tempi{120.0};
    double delayBefore = 0.0;  // seconds of silence before the section's first bar
    double scroll = 1.0;
    bool gogo = false;
    bool barlines = true;
    bool sectionMark = false;  // "#SECTION" before the first bar

    /// Chord of each bar as a scale degree "1".."7", optionally followed by "M" or "m" to force
    /// a major or minor triad; "-" for none.
    BarPatterns chords;
    /// One token per eighth: a scale degree "1".."7" with optional "#"/"b" suffix and "^"/"_"
    /// prefixes (octave up/down), "." holds the previous note, "-" is a rest.
    BarPatterns melody;
    /// One token per eighth, letters k kick, s snare, h hat, o open hat, c crash, t tom; a ":"
    /// splits the eighth into two sixteenths; "-" is silence.
    BarPatterns drums;
    std::string fill;  // drum bar replacing the pattern in the section's last bar
    /// One token per eighth: R root, O octave, F fifth, "." hold, "-" rest.
    BarPatterns bass;
    bool pad = true;
    bool arpeggio = false;

    /// Note digits of each course per bar ("|" separates the parts of a split bar).
    std::array<BarPatterns, CourseCount> notes;
    /// Courses given here play a branch section instead: lanes N, E and M.
    std::array<std::array<BarPatterns, LaneCount>, CourseCount> branch;
    std::string branchCondition;     // text after "#BRANCHSTART", e.g. "p,60,85"
    bool levelHoldInMaster = false;  // "#LEVELHOLD" at the start of lane M
};

struct Song {
    std::string folder;    // folder below the genre and base name of the .tja and .ogg
    std::string title;     // UTF-8
    std::string subtitle;  // UTF-8
    TitleEncoding encoding = TitleEncoding::Ascii;
    int tonic = 60;  // MIDI note of the melody's tonic
    bool minor = false;
    int leadTimbre = 0;   // 0 soft square, 1 flute, 2 bright saw
    double leadIn = 2.0;  // seconds of music before the first bar (−OFFSET)
    double tail = 2.5;    // seconds after the last bar
    int demoSection = 0;  // DEMOSTART is the start of this section
    int songVol = 100;
    int seVol = 100;
    uint32_t oggSerial = 1;
    std::array<int, CourseCount> levels{};  // 0: course absent
    std::array<int, CourseCount> scoreInit{};
    std::array<int, CourseCount> scoreDiff{};
    std::vector<Section> sections;
};

/// A stretch of a bar at one tempo.
struct Part {
    double bpm = 0.0;
    double beats = 0.0;  // quarter beats
    double start = 0.0;  // seconds from the start of the music
};

/// One bar with its place in the music.
struct Bar {
    int section = 0;
    int indexInSection = 0;
    double beats = 4.0;  // quarter beats: 4 × numerator ÷ denominator
    std::vector<Part> parts;
    double start = 0.0;  // seconds
    double end = 0.0;

    /// Time in seconds of the point `beat` quarter beats after the bar start.
    double timeAt(double beat) const;
};

/// The bars of a song in order, placed on the music's time line.
std::vector<Bar> layoutBars(const Song& song);
/// Length of the music in seconds.
double songLength(const Song& song);
/// DEMOSTART in seconds.
double demoStart(const Song& song);

/// True when `course` plays a branch section in `section`.
bool isBranched(const Section& section, int course);
/// The note digits of one bar of a course and lane (lane ignored outside branch sections).
const std::string& barNotes(const Song& song, const Bar& bar, int course, int lane);
/// The drum tokens of one bar (the section's fill in its last bar).
const std::string& barDrums(const Song& song, const Bar& bar);
/// Cycled pattern lookup; returns an empty string for an empty list.
const std::string& cycled(const BarPatterns& patterns, int index);

/// A playable record as the chart should produce it, with times in ms of the music.
struct ExpectedNote {
    int kind = 0;
    double time = 0.0;
    double endTime = 0.0;  // long notes
    int hits = 0;          // balloons and potatoes
    /// Potatoes: the time of a further "9" inside it, else the midpoint of start and end.
    double bonusTime = 0.0;
};

/// The playable records of one course and lane, derived from the description and the music's
/// tempo map. Long notes hold only "0", "8" (the end) and, in a potato, further "9"s.
std::vector<ExpectedNote> expectedNotes(const Song& song, int course, int lane);
/// The BALLOON list of a course: hits of each balloon and potato in file order.
std::vector<int> balloonList(const Song& song, int course);
/// Empty when the description is consistent (split bars, long notes, branch lanes), else the
/// first problem.
std::string validate(const Song& song);

/// The three demo songs.
const std::vector<Song>& demoSongs();
/// Folder name of the genre below resources/.
inline constexpr const char* kGenreFolder = "demo";

}  // namespace demo
