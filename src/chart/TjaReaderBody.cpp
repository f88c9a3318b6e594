// Course bodies: bars, notes, lane commands and branch sections.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>

#include "chart/Encoding.h"
#include "chart/TjaReader.h"
#include "text/AsciiText.h"
#include "text/TextNumbers.h"

namespace {

// The digit a note character stands for, or 0 for a character that takes no time. Capital
// letters are note types of newer players: "A" and "B" play as big notes, the rest as rests.
constexpr std::array<char, 256> kNoteDigits = [] {
    std::array<char, 256> digits{};
    for (char c = '0'; c <= '9'; ++c) digits[static_cast<unsigned char>(c)] = c;
    for (char c = 'C'; c <= 'Z'; ++c) digits[static_cast<unsigned char>(c)] = '0';
    digits['A'] = '3';
    digits['B'] = '4';
    return digits;
}();

char noteDigit(char c) {
    return kNoteDigits[static_cast<unsigned char>(c)];
}

bool holdsNote(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return noteDigit(c) != 0; });
}

// Note characters of one line, up to its first ",".
int countNotes(std::string_view line) {
    int count = 0;
    for (char c : line) {
        if (c == ',') break;
        if (noteDigit(c)) ++count;
    }
    return count;
}

// The note characters of a line up to its first ",": how many, how many of them are notes, how
// many characters come before that "," and whether they are all digits; false when one of them is
// a long note. Eight bytes at a time while they are all digits 0 to 4, as in most bars.
bool countPlainNotes(std::string_view line, int& total, int& hits, size_t& length, bool& digitsOnly) {
    constexpr uint64_t kBytes = 0x0101010101010101;
    size_t i = 0;
    for (; i + 8 <= line.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, line.data() + i, 8);
        // Bytes '0' to '7' become 0 to 7; a byte of 5 or more then carries into bit 3 when 3 is added.
        const uint64_t digits = word ^ (kBytes * '0');
        if ((digits & (kBytes * 0xF8)) | ((digits + kBytes * 3) & (kBytes * 0x08))) break;
        // Bit 3 of each byte from 1 to 4, summed into the top byte.
        hits += static_cast<int>(((((digits + kBytes * 7) & (kBytes * 0x08)) >> 3) * kBytes) >> 56);
    }
    total = static_cast<int>(i);
    digitsOnly = true;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ',') break;
        const char digit = noteDigit(c);
        digitsOnly &= c >= '0' && c <= '9';
        if (!digit) continue;
        if (digit > '4') return false;
        ++total;
        hits += digit != '0';
    }
    length = i;
    return true;
}

int getTotalNote(std::span<const std::string_view> lines) {
    int total = 0;
    for (std::string_view line : lines) {
        if (!line.empty() && line[0] != '#') total += countNotes(line);
    }
    return total;
}

// A term of "#MEASURE": a decimal fraction ("4.5") when it holds a point, else an integer
// whose base follows its prefix ("0x" hexadecimal, "0" octal).
double measureTerm(std::string_view term) {
    if (term.find('.') != std::string_view::npos) return parseDecimal(term);
    return static_cast<double>(parseAutoBaseInteger(term));
}

// Index of the first "," in `line` from `from`, else npos; sixteen bytes at a step.
size_t findComma(std::string_view line, size_t from) {
    using Bytes = unsigned char __attribute__((vector_size(16)));
    using Mask = signed char __attribute__((vector_size(16)));
    size_t at = from;
    for (; at + sizeof(Bytes) <= line.size(); at += sizeof(Bytes)) {
        Bytes v;
        std::memcpy(&v, line.data() + at, sizeof v);
        const Mask found = v == ',';
        uint64_t half[2];
        std::memcpy(half, &found, sizeof half);
        if (half[0]) return at + static_cast<size_t>(std::countr_zero(half[0])) / 8;
        if (half[1]) return at + 8 + static_cast<size_t>(std::countr_zero(half[1])) / 8;
    }
    for (; at < line.size(); ++at) {
        if (line[at] == ',') return at;
    }
    return std::string_view::npos;
}

// "EXAMn:" in a body: an exam of the dan song being read, in other courses nothing (its letters
// are no notes).
bool isExamLine(std::string_view line) {
    return line[0] == 'E' && line.starts_with("EXAM");
}

std::string_view argumentOf(std::string_view line, std::string_view keyword) {
    return line.substr(keyword.size());
}

// Every field of `from` into `to`, whose list is emptied instead of copied.
void copyState(ParseData& from, ParseData& to) {
    NoteList list = std::move(from.notes);
    to = from;
    from.notes = std::move(list);
}

}  // namespace

bool TjaReader::checkCommand(std::string_view line, std::string_view keyword) {
    // Every line of a course meets this; most are notes, turned away by their first byte, and
    // most other commands by the keyword's last byte.
    if (line.size() < keyword.size() || line[0] != keyword[0] || line[keyword.size() - 1] != keyword.back() ||
        !line.starts_with(keyword))
        return false;
    return keyword.size() > 4 || line.size() == keyword.size() || isAsciiSpace(line[keyword.size()]);
}

TjaReader::Command TjaReader::commandOf(std::string_view line) {
    struct Name {
        std::string_view keyword;
        Command command;
    };
    // Ordered by their second byte: a line is tried only against the few keywords that share it.
    static constexpr Name kNames[] = {
        {"#BPMCHANGE", Command::BpmChange},
        {"#BMSCROLL", Command::BmScroll},
        {"#BRANCHSTART", Command::BranchStart},
        {"#BRANCHEND", Command::BranchEnd},
        {"#BARLINEOFF", Command::BarlineOff},
        {"#BARLINEON", Command::BarlineOn},
        {"#DELAY", Command::Delay},
        {"#END", Command::End},
        {"#E", Command::E},
        {"#GOGOSTART", Command::GogoStart},
        {"#GOGOEND", Command::GogoEnd},
        {"#HBSCROLL", Command::HbScroll},
        {"#LEVELHOLD", Command::LevelHold},
        {"#LYRIC", Command::Lyric},
        {"#MEASURE", Command::Measure},
        {"#M", Command::M},
        {"#NEXTSONG", Command::NextSong},
        {"#N", Command::N},
        {"#START", Command::Start},
        {"#SCROLL", Command::Scroll},
        {"#SECTION", Command::Section},
    };
    struct Range {
        uint8_t first = 0;
        uint8_t count = 0;
    };
    static constexpr std::array<Range, 256> kRanges = [] {
        std::array<Range, 256> ranges{};
        for (uint8_t i = 0; i < std::size(kNames); ++i) {
            Range& range = ranges[static_cast<unsigned char>(kNames[i].keyword[1])];
            if (range.count == 0) range.first = i;
            ++range.count;
        }
        return ranges;
    }();
    if (line.size() < 2) return Command::None;
    const Range range = kRanges[static_cast<unsigned char>(line[1])];
    for (int i = range.first; i < range.first + range.count; ++i) {
        if (checkCommand(line, kNames[i].keyword)) return kNames[i].command;
    }
    return Command::None;
}

bool TjaReader::isCommand(std::string_view line) {
    return commandOf(line) != Command::None;
}

bool TjaReader::feedLine(std::string_view line) {
    if (line.empty()) return true;
    if (line[0] == '#') return feedCommand(line, commandOf(line));
    if (isExamLine(line)) {
        songExam(line);
        return true;
    }
    return feedNotes(line);
}

bool TjaReader::feedCommand(std::string_view line, Command command) {
    // Commands of other players ("#SENOTECHANGE", …) mean nothing here.
    if (command == Command::None) return true;
    // A new song ends the bar being collected, as "#END" does.
    if (command == Command::NextSong) return runCommand(line, command);
    if (pendingLines.empty()) return runCommand(line, command);
    addPendingLine(line);
    return line.back() == ',' ? finishBar() : true;
}

bool TjaReader::readBody(ChartFile& file) {
    std::string_view line;
    while (file.readLine(line)) {
        bool fed;
        if (line[0] == '#') {
            const Command command = commandOf(line);
            if (command == Command::End) return true;
            fed = feedCommand(line, command);
        } else if (isExamLine(line)) {
            songExam(line);
            fed = true;
        } else {
            // Most lines are one plain bar: they go straight to the note walk.
            fed = readPlainLine(line) || feedNotes(line);
        }
        if (!fed) {
            stopLineNumber = file.lineNumber();
            stopLine = line;
            return false;
        }
    }
    return true;
}

bool TjaReader::feedNotes(std::string_view line) {
    size_t comma = findComma(line, 0);
    // Most bars stand on one line of their own, ended by its only ",": read in place.
    if (comma == line.size() - 1 && pendingLines.empty()) return checkNote(std::span(&line, 1));
    // Every "," ends a bar, so one line may close several bars.
    size_t start = 0;
    for (; comma != std::string_view::npos; start = comma + 1, comma = findComma(line, start)) {
        const std::string_view piece = line.substr(start, comma + 1 - start);
        // Most bars stand on one line of their own: they are read in place, not collected.
        if (pendingLines.empty()) {
            if (!checkNote(std::span(&piece, 1))) return false;
            continue;
        }
        addPendingLine(piece);
        if (!finishBar()) return false;
    }
    const std::string_view rest = line.substr(start);
    if (holdsNote(rest)) addPendingLine(rest);
    return true;
}

void TjaReader::addPendingLine(std::string_view line) {
    // Copied: a caller's line need not outlive the call, and the bar's lines are few bytes.
    pendingLines.push_back({static_cast<uint32_t>(pendingText_.size()), static_cast<uint32_t>(line.size())});
    pendingText_ += line;
}

bool TjaReader::finishBar() {
    const std::string_view text = pendingText_;
    bar_.clear();
    for (const PendingLine& line : pendingLines) bar_.push_back(text.substr(line.begin, line.size));
    const bool measureChange = std::any_of(
        bar_.begin(), bar_.end() - 1, [](std::string_view line) { return line.starts_with("#MEASURE"); });
    std::string notes;
    if (measureChange) {
        // Commands first, then all notes as one line, so the new measure rules the whole bar.
        size_t commands = 0;
        for (std::string_view line : bar_) {
            if (line[0] == '#') {
                bar_[commands++] = line;
            } else {
                notes += line;
            }
        }
        bar_.resize(commands);
        bar_.push_back(notes);
    }
    const bool ok = checkNote(bar_);
    pendingLines.clear();
    pendingText_.clear();
    return ok;
}

bool TjaReader::checkNote(std::span<const std::string_view> lines) {
    if (!branchOpen) {
        for (ParseData& lane : std::span(lanes).first(mirrored_ ? 1 : kLaneCount)) {
            if (!checkNotePerScore(lines, lane)) return false;
        }
        return true;
    }
    if (!currentLane) return false;
    const bool ok = checkNotePerScore(lines, *currentLane);
    // The balloon list is used up in file order across the lanes.
    for (ParseData& lane : lanes) lane.balloonIndex = currentLane->balloonIndex;
    return ok;
}

bool TjaReader::checkNotePerScore(std::span<const std::string_view> lines, ParseData& lane) {
    NotePtr barline;
    if (lane.barlineOn || lane.branchPending) barline = createNoteBarline(lane, lane.branchPending);
    lane.branchPending = false;

    // Most bars are one line of Don, Katsu and rests: they take the short way.
    if (lines.size() == 1 && !lane.openLongNote && settings_.shuffle <= 0 &&
        readPlainBar(lines[0], lane, barline))
        return true;
    const int total = getTotalNote(lines);
    if (total == 0) {
        if (barline) addNote(lane, barline);
        lane.time += 60000.0 / lane.bpm * lane.measure;
        return true;
    }
    for (std::string_view line : lines) {
        if (line.empty()) continue;
        if (line[0] == '#') {
            checkCommandPerScore(line, lane);
            continue;
        }
        // Tempo and measure change only on command lines; time and position are kept in
        // registers and stored before a record is made from them.
        const double step = static_cast<double>(lane.measure) / total;
        const double stepTime = step * (60000.0 / lane.bpm);
        double time = lane.time;
        double position = lane.position;
        for (char c : line) {
            if (c == ',') break;
            const char digit = noteDigit(c);
            if (!digit) continue;
            // A rest, inside a long note or not, only parts two small notes.
            if (digit == '0') {
                lane.lastSmallNote = nullptr;
            } else {
                lane.time = time;
                lane.position = position;
                readNoteCharacter(lane, digit);
            }
            // The bar line follows the bar's first note in the list, at the same time.
            if (barline) {
                addNote(lane, barline);
                barline = NotePtr();
            }
            position += step + 1.0;
            time += stepTime;
        }
        lane.time = time;
        lane.position = position;
    }
    if (barline) addNote(lane, barline);
    return true;
}

// A plain bar's note characters, counted before it is walked.
struct TjaReader::PlainBar {
    int total = 0;      // note characters
    int hits = 0;       // of them Don and Katsu, small or big
    size_t length = 0;  // characters before the ","
    bool digitsOnly = false;
};

bool TjaReader::countPlainBar(std::string_view line, PlainBar& bar) {
    if (line.empty() || line[0] == '#') return false;
    return countPlainNotes(line, bar.total, bar.hits, bar.length, bar.digitsOnly) && bar.total > 0;
}

bool TjaReader::readPlainBar(std::string_view line, ParseData& lane, NotePtr barline) {
    PlainBar bar;
    if (!countPlainBar(line, bar)) return false;
    walkPlainBar<false>(line, bar, lane, barline, nullptr);
    return true;
}

bool TjaReader::lanesInStep() const {
    const ParseData& first = lanes[LaneN];
    if (first.openLongNote) return false;
    for (const ParseData& lane : std::span(lanes).subspan(1)) {
        // Bit for bit: every time and speed of a bar follows from these.
        if (std::bit_cast<uint64_t>(lane.time) != std::bit_cast<uint64_t>(first.time) ||
            std::bit_cast<uint32_t>(lane.bpm) != std::bit_cast<uint32_t>(first.bpm) ||
            std::bit_cast<uint32_t>(lane.measure) != std::bit_cast<uint32_t>(first.measure) ||
            std::bit_cast<uint32_t>(lane.scroll) != std::bit_cast<uint32_t>(first.scroll) ||
            lane.gogo != first.gogo || lane.barlineOn != first.barlineOn ||
            lane.branchPending != first.branchPending || lane.openLongNote)
            return false;
    }
    return true;
}

bool TjaReader::readPlainLine(std::string_view line) {
    if (branchOpen || !pendingLines.empty() || settings_.shuffle > 0 || lanes[LaneN].openLongNote ||
        (!mirrored_ && !lanesInStep()))
        return false;
    PlainBar bar;
    if (!countPlainBar(line, bar) || bar.length != line.size() - 1) return false;
    walkPlainBarInLanes(line, bar);
    return true;
}

void TjaReader::walkPlainBarInLanes(std::string_view line, const PlainBar& bar) {
    const NoteBase* built = nullptr;
    for (ParseData& lane : std::span(lanes).first(mirrored_ ? 1 : kLaneCount)) {
        NotePtr barline;
        if (lane.barlineOn || lane.branchPending) barline = createNoteBarline(lane, lane.branchPending);
        lane.branchPending = false;
        if (&lane == &lanes[LaneN]) {
            built = walkPlainBar<false>(line, bar, lane, barline, nullptr);
        } else {
            walkPlainBar<true>(line, bar, lane, barline, built);
            lane.time = lanes[LaneN].time;
        }
    }
}

template <bool Copy>
NoteBase* TjaReader::walkPlainBar(std::string_view line, const PlainBar& bar, ParseData& lane,
                                  NotePtr barline, const NoteBase* copied) {
    // The same sums in the same order as the general walk, so every time and gap is the same.
    const double step = static_cast<double>(lane.measure) / bar.total;
    const double stepTime = step * (60000.0 / lane.bpm);
    const double advance = step + 1.0;
    double time = lane.time;
    double position = lane.position;
    float bpmUsed = 0.0f;
    // Asked only when a record is made: the speed cache ends as after the general walk.
    const float speed = !Copy && bar.hits > 0 ? recordSpeed(lane, bpmUsed) : 0.0f;
    // The four flags of a record in one store: gogo, and removed, last and passed cleared.
    static_assert(offsetof(NoteBase, removed) == offsetof(NoteBase, gogo) + 1 &&
                  offsetof(NoteBase, last) == offsetof(NoteBase, gogo) + 2 &&
                  offsetof(NoteBase, passed) == offsetof(NoteBase, gogo) + 3);
    // Made in a register: built from byte stores on the stack, its load waited for them to land.
    const uint32_t flags = static_cast<uint32_t>(lane.gogo)
                           << (std::endian::native == std::endian::little ? 0 : 24);
    int32_t serial = lane.serial;
    // The Don or Katsu that a directly following one gives its gap, when `lastIsSmall`.
    NoteBase* lastSmall = lane.lastSmallNote;
    bool lastIsSmall = lastSmall != nullptr;
    double lastSmallPosition = lane.lastSmallPosition;
    static constexpr int32_t kKinds[] = {0, NoteKind::Don, NoteKind::Katsu, NoteKind::BigDon,
                                         NoteKind::BigKatsu};
    static constexpr int32_t kTurned[] = {0, NoteKind::Katsu, NoteKind::Don, NoteKind::BigKatsu,
                                          NoteKind::BigDon};
    const int32_t* const kinds = settings_.turn ? kTurned : kKinds;

    static_assert(std::is_trivially_copyable_v<NoteBase> && sizeof(NoteBase) % alignof(NoteBase) == 0);
    NoteBase* const block =
        bar.hits > 0 ? static_cast<NoteBase*>(arena_.allocate(bar.hits * sizeof(NoteBase), alignof(NoteBase)))
                     : nullptr;
    // A copy differs only in gap and index, which the walk writes.
    if (Copy && block) std::memcpy(block, copied, bar.hits * sizeof(NoteBase));
    NoteBase* record = block;
    // Every slot is written below: a handle per record and the bar line after the first note.
    NotePtr* out = lane.notes.grow(bar.hits + (barline ? 1 : 0));
    // One note character: `digit` 0 (a rest) to 4.
    const auto read = [&](unsigned digit) __attribute__((always_inline)) {
        if (digit == 0) {
            lastIsSmall = false;
        } else {
            const bool small = digit <= 2;
            if (small & lastIsSmall) lastSmall->gap = static_cast<float>(position - lastSmallPosition - 1.0);
            // Every field is written, so no constructor clears them first: the arena's blocks are
            // byte arrays, in which plain records begin to live as they are written.
            NoteBase* note = record;
            if constexpr (!Copy) {
                note->kind = kinds[digit];
                note->time = static_cast<float>(time);
                note->speed = speed;
                note->bpm = bpmUsed;
                std::memcpy(&note->gogo, &flags, sizeof flags);
            }
            note->gap = static_cast<float>(position);
            note->index = serial++;
            *out++ = NotePtr(record);
            lastSmall = record++;
            lastIsSmall = small;
            // Read only while `lastIsSmall`.
            lastSmallPosition = position;
        }
        position += advance;
        if constexpr (!Copy) time += stepTime;
    };
    const char* text = line.data();
    const char* const end = text + bar.length;
    if (bar.digitsOnly) {
        // Only digits before the ",": the bar line follows the first, at the same time.
        read(static_cast<unsigned char>(*text++) - '0');
        if (barline) *out++ = barline;
        for (; text != end; ++text) read(static_cast<unsigned char>(*text) - '0');
    } else {
        for (; text != end; ++text) {
            const char digit = noteDigit(*text);
            if (!digit) continue;
            read(static_cast<unsigned char>(digit) - '0');
            if (barline) {
                *out++ = barline;
                barline = NotePtr();
            }
        }
    }
    if constexpr (!Copy) lane.time = time;
    lane.position = position;
    lane.serial = serial;
    lane.hitNoteCount += bar.hits;
    lane.lastSmallNote = lastIsSmall ? lastSmall : nullptr;
    lane.lastSmallPosition = lastSmallPosition;
    return block;
}

// The speed of a record made now; `bpmUsed` receives the tempo it follows.
[[gnu::always_inline]] inline float TjaReader::recordSpeed(const ParseData& lane, float& bpmUsed) {
    bpmUsed = lane.bpm;
    if (settings_.speedType == 1) bpmUsed = settings_.speedValue == 0 ? bpm : settings_.regularSpeed;
    if (lane.scroll != speedScroll_ || bpmUsed != speedBpm_) {
        speedScroll_ = lane.scroll;
        speedBpm_ = bpmUsed;
        speed_ = static_cast<float>(lane.scroll / (60000.0 / (static_cast<double>(bpmUsed) * 4.0)));
    }
    return speed_;
}

// The steps of a note run for every character of every course: they are inlined into the walk
// over a bar's characters.
[[gnu::always_inline]] inline void TjaReader::fillRecord(ParseData& lane, NoteBase& note) {
    float bpmUsed = 0.0f;
    note.speed = recordSpeed(lane, bpmUsed);
    note.time = static_cast<float>(lane.time);
    note.gap = static_cast<float>(lane.position);
    note.bpm = bpmUsed;
    note.gogo = lane.gogo;
    note.index = lane.serial++;
}

void TjaReader::fillCommonField(ParseData& lane, NoteBase& note) {
    fillRecord(lane, note);
}

template <typename Record>
inline Record* TjaReader::makeRecord(ParseData& lane, int32_t kind) {
    static_assert(std::is_trivially_destructible_v<Record>, "the arena never runs destructors");
    auto* record = new (arena_.allocate(sizeof(Record), alignof(Record))) Record();
    record->kind = kind;
    fillRecord(lane, *record);
    return record;
}

[[gnu::always_inline]] inline NoteBase* TjaReader::makeNote(ParseData& lane, int32_t kind) {
    bool swap = settings_.turn;
    // Without shuffle the draws could never swap, so none is made.
    if (settings_.shuffle > 0 &&
        static_cast<int64_t>(random() % 100) < 50 * static_cast<int64_t>(settings_.shuffle) &&
        random() % 2 == 0) {
        swap = !swap;
    }
    if (swap) {
        static constexpr int32_t kSwapped[] = {0, NoteKind::Katsu, NoteKind::Don, NoteKind::BigKatsu,
                                               NoteKind::BigDon};
        if (NoteKind::isHitNote(kind)) kind = kSwapped[kind];
    }
    if (NoteKind::isHitNote(kind)) ++lane.hitNoteCount;
    if (lane.lastSmallNote && (kind == NoteKind::Don || kind == NoteKind::Katsu)) {
        // From the double counter: the float field of a note late in a long chart is too coarse
        // to keep the step exact.
        lane.lastSmallNote->gap = static_cast<float>(lane.position - lane.lastSmallPosition - 1.0);
    }
    return makeRecord<NoteBase>(lane, kind);
}

NotePtr TjaReader::createNote(ParseData& lane, int32_t kind) {
    return NotePtr(makeNote(lane, kind));
}

[[gnu::always_inline]] inline void TjaReader::readNoteCharacter(ParseData& lane, char digit) {
    const float now = static_cast<float>(lane.time);
    if (NoteBase* open = lane.openLongNote) {
        lane.lastSmallNote = nullptr;
        const bool counted = NoteKind::isBalloon(open->kind);
        if (digit == '7' || digit == '9') {
            if (counted) static_cast<NoteBalloon*>(open)->bonusTime = now;
            return;
        }
        if (digit == '0') return;
        static_cast<NoteYellow*>(open)->endTime = now;
        if (open->kind == NoteKind::Potato) {
            auto* potato = static_cast<NoteBalloon*>(open);
            if (potato->bonusTime == 0.0f)
                potato->bonusTime = static_cast<float>((lane.time + open->time) * 0.5);
        }
        if (digit == '8' || digit - '0' != open->kind) lane.openLongNote = nullptr;
        if (digit == '8' || digit - '0' == open->kind) return;
    }

    NoteBase* created = nullptr;
    switch (digit) {
        case '0':
            break;
        case '5':
        case '6':
            created = addNote(lane, createNoteYellow(lane, digit - '0'));
            lane.openLongNote = created;
            break;
        case '7':
        case '9': {
            const std::vector<int32_t>& balloons = course.balloons;
            int32_t hits = 5;
            if (lane.balloonIndex >= 0 && static_cast<size_t>(lane.balloonIndex) < balloons.size()) {
                hits = balloons[lane.balloonIndex];
                ++lane.balloonIndex;
            }
            created = addNote(lane, createNoteBalloon(lane, digit - '0', hits));
            lane.openLongNote = created;
            break;
        }
        default:
            created = makeNote(lane, digit - '0');
            lane.notes.push_back(NotePtr(created));
            break;
    }
    if (digit == '1' || digit == '2') {
        lane.lastSmallNote = created;
        lane.lastSmallPosition = lane.position;
    } else {
        lane.lastSmallNote = nullptr;
    }
}

bool TjaReader::checkCommand(std::string_view line) {
    return runCommand(line, commandOf(line));
}

bool TjaReader::runCommand(std::string_view line, Command command) {
    switch (command) {
        case Command::BranchStart:
            return branchStart(line);
        case Command::BranchEnd:
            branchEnd();
            return true;
        case Command::N:
        case Command::E:
        case Command::M:
            if (!branchOpen) return false;
            currentLane = &lanes[command == Command::N ? LaneN : command == Command::E ? LaneE : LaneM];
            return true;
        case Command::BmScroll:
        case Command::HbScroll:
            // The game has no such scroll modes; real charts use them between bars.
            return true;
        case Command::Lyric:
            // Also before "#N", "#E" or "#M": the words belong to the song, not to a lane.
            keepLyric(line, currentLane ? *currentLane : lanes[LaneN]);
            return true;
        case Command::NextSong:
            // Only a dan course plays songs in a row; elsewhere the line means nothing.
            if (danCourse_) nextSong(line);
            return true;
        default:
            break;
    }
    if (branchOpen && currentLane) return laneCommand(line, command, *currentLane);
    // Real charts set gogo, scroll, tempo, bar lines or a section mark right after
    // "#BRANCHSTART", before any lane is chosen: such a command holds for every lane.
    for (ParseData& lane : std::span(lanes).first(mirrored_ ? 1 : kLaneCount)) {
        if (!laneCommand(line, command, lane)) return false;
    }
    return true;
}

bool TjaReader::checkCommandPerScore(std::string_view line, ParseData& lane) {
    return laneCommand(line, commandOf(line), lane);
}

bool TjaReader::laneCommand(std::string_view line, Command command, ParseData& lane) {
    switch (command) {
        case Command::BpmChange: {
            const float value = parseDecimal(argumentOf(line, "#BPMCHANGE"));
            if (!(value > 0.0f)) return false;
            lane.bpm = value;
            return true;
        }
        case Command::Measure: {
            const std::string_view fraction = argumentOf(line, "#MEASURE");
            const size_t slash = fraction.find('/');
            if (slash == std::string_view::npos) return false;
            const double numerator = measureTerm(fraction.substr(0, slash));
            const double denominator = measureTerm(fraction.substr(slash + 1));
            if (!(numerator > 0.0) || !(denominator > 0.0)) return false;
            lane.measure = static_cast<float>(4.0 * numerator / denominator);
            return true;
        }
        case Command::Delay:
            lane.time += static_cast<double>(parseDecimal(argumentOf(line, "#DELAY"))) * 1000.0;
            return true;
        case Command::Scroll: {
            const float value = parseDecimal(argumentOf(line, "#SCROLL"));
            if (value == 0.0f) return false;
            if (settings_.speedType == 0) {
                lane.scroll = value * (static_cast<float>(settings_.speedValue) + 1.0f);
                if (lane.scroll < 0.0f && !settings_.scrollMinus) lane.scroll = -lane.scroll;
            } else {
                lane.scroll = 1.0f;
            }
            lane.scrollUsed = true;
            return true;
        }
        case Command::GogoStart:
            lane.gogo = true;
            return true;
        case Command::GogoEnd:
            lane.gogo = false;
            return true;
        case Command::Section:
            addNote(lane, createNote(lane, NoteKind::Section));
            return true;
        case Command::LevelHold:
            addNote(lane, createNote(lane, NoteKind::LevelHold));
            return true;
        case Command::Lyric:
            keepLyric(line, lane);
            return true;
        case Command::BarlineOff:
            lane.barlineOn = false;
            return true;
        case Command::BarlineOn:
            lane.barlineOn = true;
            return true;
        default:
            return false;
    }
}

bool TjaReader::branchStart(std::string_view line) {
    unmirrorLanes(false);
    if (branchOpen) branchEnd();
    std::string_view rest = argumentOf(line, "#BRANCHSTART");
    while (!rest.empty() && isAsciiSpace(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) return false;
    const char condition = rest.front();
    const size_t comma = rest.find(',', 1);
    if (comma == std::string_view::npos) return false;
    const std::string_view thresholds = rest.substr(comma + 1);
    const float threshold1 = parseDecimal(thresholds);
    const size_t second = thresholds.find(',');
    const float threshold2 =
        second == std::string_view::npos ? 0.0f : parseDecimal(thresholds.substr(second + 1));
    for (ParseData& lane : lanes)
        addNote(lane, createNoteBranchStart(lane, condition, threshold1, threshold2));
    for (ParseData& lane : lanes) lane.branchPending = true;
    branchOpen = true;
    return true;
}

void TjaReader::branchEnd() {
    syncParseData(lanes.data(), kLaneCount);
    currentLane = nullptr;
    branchOpen = false;
}

void TjaReader::keepLyric(std::string_view line, const ParseData& lane) {
    std::string_view rest = argumentOf(line, "#LYRIC");
    while (!rest.empty() && isAsciiSpace(rest.front())) rest.remove_prefix(1);
    std::string text = textValue(rest);
    // Converted first: in Shift_JIS a backslash byte may be the second half of a character.
    for (size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;) text.replace(at, 2, 1, '\n');
    Lyric lyric{static_cast<float>(lane.time), std::move(text)};
    const auto later = std::upper_bound(lyrics.begin(), lyrics.end(), lyric.time,
                                        [](float time, const Lyric& kept) { return time < kept.time; });
    // Charts repeat the words in each branch lane; one of them is enough.
    for (auto it = later; it != lyrics.begin() && (it - 1)->time == lyric.time;) {
        if ((--it)->text == lyric.text) return;
    }
    lyrics.insert(later, std::move(lyric));
}

void TjaReader::syncParseData(ParseData* lanes, int count) {
    if (count <= 0) return;
    ParseData* longest = lanes;
    for (int i = 1; i < count; ++i) {
        if (lanes[i].time > longest->time) longest = &lanes[i];
    }
    for (int i = 0; i < count; ++i) {
        ParseData& lane = lanes[i];
        if (&lane == longest) continue;
        lane.bpm = longest->bpm;
        lane.scroll = longest->scroll;
        lane.measure = longest->measure;
        lane.time = longest->time;
        lane.barlineOn = longest->barlineOn;
        lane.gogo = longest->gogo;
    }
}

NotePtr TjaReader::createNoteYellow(ParseData& lane, int32_t kind) {
    return NotePtr(makeRecord<NoteYellow>(lane, kind));
}

NotePtr TjaReader::createNoteBalloon(ParseData& lane, int32_t kind, int32_t hitCount) {
    NoteBalloon* note = makeRecord<NoteBalloon>(lane, kind);
    note->hitCount = hitCount;
    return NotePtr(note);
}

NotePtr TjaReader::createNoteBarline(ParseData& lane, bool branch) {
    NoteBarline* note = makeRecord<NoteBarline>(lane, NoteKind::Barline);
    note->branch = branch;
    return NotePtr(note);
}

NotePtr TjaReader::createNoteBranchStart(ParseData& lane, char condition, float threshold1,
                                         float threshold2) {
    NoteBranchStart* note = makeRecord<NoteBranchStart>(lane, NoteKind::BranchStart);
    note->condition = condition;
    note->threshold1 = threshold1;
    note->threshold2 = threshold2;
    return NotePtr(note);
}

NotePtr TjaReader::cloneRecord(const NoteBase& note) {
    size_t size = sizeof(NoteBase);
    switch (note.kind) {
        case NoteKind::Barline:
            size = sizeof(NoteBarline);
            break;
        case NoteKind::Yellow:
        case NoteKind::BigYellow:
            size = sizeof(NoteYellow);
            break;
        case NoteKind::Balloon:
        case NoteKind::Potato:
            size = sizeof(NoteBalloon);
            break;
        case NoteKind::BranchStart:
            size = sizeof(NoteBranchStart);
            break;
        default:
            break;
    }
    // Records are plain data: the bytes make the copy.
    static_assert(std::is_trivially_copyable_v<NoteBalloon> &&
                  std::is_trivially_copyable_v<NoteBranchStart> && std::is_trivially_copyable_v<NoteBarline>);
    void* copy = arena_.allocate(size, alignof(NoteBalloon));
    std::memcpy(copy, &note, size);
    return NotePtr(static_cast<NoteBase*>(copy));
}

void TjaReader::unmirrorLanes(bool parseOver) {
    if (!mirrored_) return;
    mirrored_ = false;
    ParseData& source = lanes[LaneN];
    sharedCount_ = source.notes.size();
    for (ParseData& lane : std::span(lanes).subspan(1)) {
        copyState(source, lane);
        if (parseOver) {
            // No record changes any more: the lane shows lane N's list instead of a copy.
            lane.notes.show(source.notes);
            continue;
        }
        // The list is copied once, into the room the lane kept.
        lane.notes = source.notes;
        // The records the parse may still change get a copy of their own in each lane.
        lane.lastSmallNote = ownCopy(lane, source.lastSmallNote);
        lane.openLongNote = ownCopy(lane, source.openLongNote);
    }
}

NoteBase* TjaReader::ownCopy(ParseData& lane, const NoteBase* record) {
    if (!record) return nullptr;
    for (size_t i = lane.notes.size(); i-- > 0;) {
        if (lane.notes[i].get() == record) return (lane.notes[i] = cloneRecord(*record)).get();
    }
    return nullptr;
}

void TjaReader::markLastPlayable() {
    NoteList& notes = lanes[LaneN].notes;
    const auto found = std::find_if(notes.rbegin(), notes.rend(),
                                    [](const NotePtr& note) { return NoteKind::isPlayable(note->kind); });
    if (found == notes.rend()) return;
    // A record lane N still shares with E and M is copied first: the mark is lane N's alone.
    const size_t index = static_cast<size_t>(notes.rend() - found) - 1;
    if (index < sharedCount_) {
        const NotePtr shared = *found;
        *found = cloneRecord(*shared);
        for (ParseData& lane : std::span(lanes).subspan(1)) {
            if (lane.notes.showsOther()) lane.notes.replaceShown(index, shared);
        }
    }
    (*found)->last = true;
}

NoteBase* TjaReader::addNote(ParseData& lane, NotePtr note) {
    lane.notes.push_back(note);
    return note.get();
}
