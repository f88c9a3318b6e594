#pragma once
// The chart reader: a TJA file's header for the song library, and one course's body as timed
// records in three lanes (N is played; E and M are the alternative lanes of branch sections).

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "chart/ChartFile.h"
#include "chart/DanSong.h"
#include "chart/Lyric.h"
#include "chart/NoteBase.h"
#include "chart/ParseData.h"
#include "chart/RecordArena.h"
#include "chart/Tja.h"

class TjaReader : public Tja {
  public:
    enum Lane { LaneN = 0, LaneE = 1, LaneM = 2 };
    static constexpr int kLaneCount = 3;

    /// The reader, created empty on first use.
    static TjaReader* getInstance();
    /// Frees the reader with its records and forgets it.
    static void destroyInstance();

    /// Frees every record and resets header, course state, lanes and pending lines.
    void clear();

    /// Whole-file summary for the library: header keys anywhere in the file and, at every
    /// "#END", the course values seen so far stored under their kind. The lanes are untouched.
    /// False only when the file cannot be read (`readFailure` says why).
    bool parseHeader(const std::string& path);
    /// The same for the chart at `path` already read into `file` (the library reads each chart
    /// relative to its folder, into one buffer).
    bool parseHeader(const std::string& path, const TextFile& file);
    /// The same for a chart already read and split.
    bool parseHeader(const std::string& path, ChartFile& file);

    /// Reads course `kind` (0 easy … 6 dan) into the lanes. A dan course is also split at each
    /// "#NEXTSONG" into `songs`. False when the file cannot be read,
    /// the course is missing or a body line is refused; the lanes keep what was built until then
    /// and `stopLineNumber`/`stopLine` tell where the parse stopped.
    bool parseCourse(const std::string& path, int32_t kind);
    /// The same for a chart already read: the courses of one file are read without reading it
    /// again.
    bool parseCourse(const std::string& path, ChartFile& file, int32_t kind);

    /// For each course kind 0 … 5 of the chart at `path`: the physical line at which its parse
    /// stops, or 0 when it reads to its end or the chart lacks it. Read by a reader of its own, so
    /// the shared reader's lanes (a play may still point into them) are left alone.
    static std::array<int32_t, CourseKind::Count> courseStopLines(const std::string& path);

    /// Applies a header key ("TITLE:", "BPM:", …); false when the line holds none.
    bool checkTjaHeader(std::string_view line);
    /// Applies "COURSE:", "LEVEL:", "SCOREINIT:", "SCOREDIFF:" or "BALLOON:" to the course state.
    bool checkCourseHeader(std::string_view line);
    /// Resets the header and reads header keys from the top down to the first "#STA" line.
    bool readTjaHeader(ChartFile& file);
    /// Leaves `file` at the start of the first section (closed by "#END") of course `kind`, with
    /// the course state as it stands at that section's "#END" line when read from the top.
    bool seekCourse(ChartFile& file, int32_t kind);
    /// Resets the course state, finds the section of `kind` and reads its course keys.
    bool readCourseHeader(ChartFile& file, int32_t kind);

    /// One body line: a command, a note line or the end of a bar. False when it is refused.
    bool feedLine(std::string_view line);
    /// One assembled bar in the active lanes.
    bool checkNote(std::span<const std::string_view> lines);
    /// One assembled bar in `lane`.
    bool checkNotePerScore(std::span<const std::string_view> lines, ParseData& lane);
    /// A command standing on its own line between bars.
    bool checkCommand(std::string_view line);
    /// A lane command ("#BPMCHANGE", "#SCROLL", …) applied to `lane`; false when refused.
    bool checkCommandPerScore(std::string_view line, ParseData& lane);
    /// True when `line` begins with `keyword` and, for keywords of up to 4 characters, the
    /// keyword is followed by the end of the line or white space.
    static bool checkCommand(std::string_view line, std::string_view keyword);
    /// The course kind a "COURSE:" value names ("Oni", "3", "Dan", …); `kind` when it names none,
    /// Oni when the number is out of range.
    static int32_t courseKindOf(std::string_view value, int32_t kind);
    /// True when `line` is one of the body commands.
    static bool isCommand(std::string_view line);

    /// New records of `lane` at its current time, not yet in the lane (see `addNote`). A Don or
    /// Katsu may be swapped by tk_turn and tk_shuffle. They live until the reader is cleared.
    NotePtr createNote(ParseData& lane, int32_t kind);
    NotePtr createNoteYellow(ParseData& lane, int32_t kind);
    NotePtr createNoteBalloon(ParseData& lane, int32_t kind, int32_t hitCount);
    NotePtr createNoteBarline(ParseData& lane, bool branch);
    NotePtr createNoteBranchStart(ParseData& lane, char condition, float threshold1, float threshold2);
    /// Time, gap, speed, bpm, gogo and index of a new record from the lane's state.
    void fillCommonField(ParseData& lane, NoteBase& note);
    /// Appends `note` to the lane; returns it.
    NoteBase* addNote(ParseData& lane, NotePtr note);
    /// Carries tempo, scroll, measure, time, bar line and gogo state of the lane that ran
    /// furthest into the others.
    static void syncParseData(ParseData* lanes, int count);

    /// Seeds the random source of the colour shuffle (tk_shuffle). Without a seed it is seeded
    /// from the system once, when the shuffle first needs it.
    void seedRandom(uint32_t seed) { random_.seed(seed), seeded_ = true; }
    /// Every course parse with a shuffle draws its colours from a seed of its own, taken from
    /// that source: the last parse's (0 without shuffle), so a replay can draw them again.
    uint32_t shuffleSeed() const { return shuffleSeed_; }
    /// The next course parse with a shuffle draws from `seed` instead (a replay's).
    void useShuffleSeed(uint32_t seed) { nextShuffleSeed_ = seed; }

    bool branchOpen = false;
    bool waveFound = true;       // false when the WAVE file was found missing
    std::string chartDirectory;  // ends in "/"; "" for a chart named without a folder
    CourseInfo course;           // the course being sought or read
    /// Lanes E and M share lane N's records from before the first branch section (they are the
    /// same records; without a branch section their lists show lane N's); the play changes lane
    /// N's only.
    std::array<ParseData, kLaneCount> lanes;
    /// The course's "#LYRIC" lines in time order. A line written alike in several branch lanes,
    /// at one time, is kept once.
    std::vector<Lyric> lyrics;

    /// The songs of the dan course the last `parseCourse` read, in order; empty for other
    /// courses. Bars before the first "#NEXTSONG" make a song of the header's title and music.
    std::vector<DanSong> songs;

    /// The last `parseCourse` found the section of its course.
    bool courseFound = false;
    /// Where the last `parseCourse` stopped when it failed: physical line number (0 when the
    /// course was not found or the file not read) and the line after trimming.
    int stopLineNumber = 0;
    std::string stopLine;
    /// The names of the regular files in the chart's folder, when the caller has them (the
    /// library scan has just listed the folder): a WAVE file there is looked up in it instead of
    /// asking the file system. Not owned; null to ask.
    const std::unordered_set<std::string_view>* folderFiles = nullptr;
    /// Why the last `parseHeader` or `parseCourse` of a path could not read the file.
    engine::ReadFailure readFailure = engine::ReadFailure::None;

  private:
    // The body commands, told apart by one look at a line.
    enum class Command : uint8_t {
        None,
        Start,
        End,
        GogoStart,
        GogoEnd,
        BpmChange,
        Measure,
        Scroll,
        Delay,
        BmScroll,
        HbScroll,
        Section,
        BranchStart,
        BranchEnd,
        N,
        E,
        M,
        LevelHold,
        Lyric,
        BarlineOff,
        BarlineOn,
        NextSong,
    };
    static Command commandOf(std::string_view line);

    TjaReader();
    // While a file is read, its bytes decide the encoding of all its text values, once. A scope
    // opened inside another (the header read within a course's) gives the outer one back.
    struct FileScope {
        FileScope(TjaReader& reader, std::string_view bytes);
        ~FileScope();
        TjaReader& reader;
        std::string_view outerBytes;
        int32_t outerEncoding;
    };
    /// A text value of the file being read, as UTF-8; with no file, the value alone decides.
    std::string textValue(std::string_view value);
    void initParseData(ParseData& lane);
    /// Notes "#STA…", "#NEXTSONG" and "#END" lines of a header walk.
    void sectionLine(std::string_view line, bool& inBody);
    /// The course values at an "#END" kept under their kind.
    void endSection();
    bool musicFileFound(const std::string& name, const std::string& path) const;
    void keepHeader(ChartFile& file);
    bool headerKept(const ChartFile& file) const;
    void indexSections(ChartFile& file);
    bool readBody(ChartFile& file);
    bool feedCommand(std::string_view line, Command command);
    bool feedNotes(std::string_view line);
    bool runCommand(std::string_view line, Command command);
    bool laneCommand(std::string_view line, Command command, ParseData& lane);
    void addPendingLine(std::string_view line);
    bool finishBar();
    bool branchStart(std::string_view line);
    void branchEnd();
    void keepLyric(std::string_view line, const ParseData& lane);
    /// Dan songs: the first one from the header, the next one at a "#NEXTSONG" line, and the
    /// end of the one being read.
    void openFirstSong();
    void nextSong(std::string_view line);
    void closeSong();
    void songExam(std::string_view line);
    void readNoteCharacter(ParseData& lane, char digit);
    void takeSettings();
    void unmirrorLanes(bool parseOver);
    NoteBase* ownCopy(ParseData& lane, const NoteBase* record);
    void markLastPlayable();
    NotePtr cloneRecord(const NoteBase& note);
    uint32_t random();
    template <typename Record>
    Record* makeRecord(ParseData& lane, int32_t kind);
    NoteBase* makeNote(ParseData& lane, int32_t kind);
    void fillRecord(ParseData& lane, NoteBase& note);
    float recordSpeed(const ParseData& lane, float& bpmUsed);
    /// A bar of one line holding only Don, Katsu (small or big) and rests, read when no long
    /// note is open and no shuffle draws colours; false, with nothing changed, for any other.
    bool readPlainBar(std::string_view line, ParseData& lane, NotePtr barline);
    /// True when the lanes share time, tempo, measure, scroll and marks and none holds a long
    /// note open: a bar then gives them the same records but for gap and index.
    bool lanesInStep() const;
    struct PlainBar;
    /// A body line that is one plain bar ended by its only ",", read when no bar is being
    /// collected, no branch section is open and the lanes are mirrored or in step; false, with
    /// nothing changed, for any other line.
    bool readPlainLine(std::string_view line);
    /// A counted plain bar in lane N and, unless they are mirrored, in lanes E and M (which must
    /// be in step): they take copies of lane N's records with their own gaps and serials.
    void walkPlainBarInLanes(std::string_view line, const PlainBar& bar);
    static bool countPlainBar(std::string_view line, PlainBar& bar);
    /// Walks a counted plain bar into `lane`; returns its block of records, null when it has no
    /// note. With `Copy` the records are those of `copied` (lane N's, of a lane in step).
    template <bool Copy>
    NoteBase* walkPlainBar(std::string_view line, const PlainBar& bar, ParseData& lane, NotePtr barline,
                           const NoteBase* copied);

    // The bar being collected: each line's place in `pendingText_`.
    struct PendingLine {
        uint32_t begin;
        uint32_t size;
    };
    std::vector<PendingLine> pendingLines;
    std::string pendingText_;
    std::vector<std::string_view> bar_;
    ParseData* currentLane = nullptr;  // lane chosen by "#N"/"#E"/"#M" in a branch section

    // The settings a course parse reads, taken once at its start.
    struct Settings {
        int32_t speedType = 0;
        int32_t speedValue = 0;
        bool turn = false;
        int32_t shuffle = 0;
        bool scrollMinus = false;
        float regularSpeed = 0.0f;  // constant-speed BPM of tk_speed_value
    };
    Settings settings_;
    // While true, lanes E and M are not built: outside branch sections and without shuffle they
    // receive exactly lane N's records, so they take a copy of lane N's list when they part, or
    // show it (see `NoteList::show`) when the parse ends first. The records are shared, not
    // copied: only lane N is played.
    bool mirrored_ = false;
    bool danCourse_ = false;
    bool songsNamed_ = false;   // a "#NEXTSONG" was read
    size_t songStart_ = 0;      // lane N's first record of the song being read
    int32_t songHitStart_ = 0;  // lane N's hit notes before it
    size_t sharedCount_ = 0;    // lane N's first records, shared with lanes E and M
    // The last speed computed, for the many records that share scroll and BPM.
    float speedScroll_ = 0.0f;
    float speedBpm_ = 0.0f;
    float speed_ = 0.0f;

    std::string_view fileBytes_;
    int32_t fileEncoding_ = -1;  // -1 until a value needs it

    // The records of every lane; released at once when the reader is cleared.
    RecordArena arena_;
    std::mt19937 random_;
    bool seeded_ = false;
    uint32_t shuffleSeed_ = 0;
    std::optional<uint32_t> nextShuffleSeed_;
};
