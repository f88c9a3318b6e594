#include "chart/TjaReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>

#include "chart/Encoding.h"
#include "settings/Config.h"
#include "text/AsciiText.h"
#include "text/PathText.h"
#include "text/TextFile.h"
#include "text/TextNumbers.h"

namespace {

TjaReader* instance = nullptr;

// The text after `key` when `line` begins with it, else nothing. The key's length is known
// here, so the comparison is a few loads rather than a library call per key tried.
template <size_t N>
bool takeValue(std::string_view line, const char (&key)[N], std::string_view& value) {
    constexpr size_t kSize = N - 1;
    if (line.size() < kSize || std::memcmp(line.data(), key, kSize) != 0) return false;
    value = line.substr(kSize);
    return true;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// An "EXAMn:" line in a course body belongs to the song being read, not to the course header.
bool isBodyExam(std::string_view line, bool inBody) {
    return inBody && line[0] == 'E' && line.starts_with("EXAM");
}

// The hits of each comma-separated field, empty fields skipped, into `list`'s own room.
void readBalloonList(std::string_view value, std::vector<int32_t>& list) {
    list.clear();
    for (size_t start = 0; start <= value.size();) {
        const size_t comma = std::min(value.find(',', start), value.size());
        if (comma > start) list.push_back(parseInteger(value.substr(start, comma - start)));
        start = comma + 1;
    }
}

}  // namespace

TjaReader::TjaReader() = default;

int32_t TjaReader::courseKindOf(std::string_view value, int32_t kind) {
    const std::string name = toLowerAscii(std::string(value.substr(0, 15)));
    if (!name.empty() && name[0] >= '0' && name[0] <= '9') kind = parseInteger(name);
    static constexpr std::string_view kNames[] = {"easy", "normal", "hard", "oni", "edit", "tower", "dan"};
    for (int32_t i = 0; i < CourseKind::Count; ++i) {
        if (name == kNames[i]) kind = i;
    }
    return kind >= 0 && kind < CourseKind::Count ? kind : CourseKind::Oni;
}

bool TjaReader::musicFileFound(const std::string& name, const std::string& path) const {
    // The platform offers no language query; the desktop tests the file as a non-Japanese
    // device does.
    return folderFiles && name.find('/') == std::string::npos ? folderFiles->contains(name)
                                                              : isRegularFile(path);
}

uint32_t TjaReader::random() {
    if (!seeded_) seedRandom(std::random_device{}());
    return random_();
}

TjaReader* TjaReader::getInstance() {
    if (!instance) instance = new TjaReader();
    return instance;
}

void TjaReader::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void TjaReader::clear() {
    for (ParseData& lane : lanes) lane.clear();
    lyrics.clear();
    arena_.release();
    Tja::clear();
    course.clear();
    pendingLines.clear();
    pendingText_.clear();
    branchOpen = false;
    waveFound = true;
    chartDirectory.clear();
    currentLane = nullptr;
    mirrored_ = false;
    sharedCount_ = 0;
    courseFound = false;
    songs.clear();
    danCourse_ = false;
    songsNamed_ = false;
    songStart_ = 0;
    songHitStart_ = 0;
    stopLineNumber = 0;
    stopLine.clear();
    readFailure = engine::ReadFailure::None;
}

TjaReader::FileScope::FileScope(TjaReader& reader, std::string_view bytes)
    : reader(reader), outerBytes(reader.fileBytes_), outerEncoding(reader.fileEncoding_) {
    if (bytes.data() == outerBytes.data() && bytes.size() == outerBytes.size()) return;
    reader.fileBytes_ = bytes;
    reader.fileEncoding_ = -1;
}

TjaReader::FileScope::~FileScope() {
    reader.fileBytes_ = outerBytes;
    reader.fileEncoding_ = outerEncoding;
}

std::string TjaReader::textValue(std::string_view value) {
    if (fileBytes_.empty()) return textToUtf8(value, getFileEncoding(value));
    // Most values are ASCII and need no decision; the file's bytes are looked at once.
    if (fileEncoding_ < 0 && std::any_of(value.begin(), value.end(), [](char c) { return c & 0x80; }))
        fileEncoding_ = getFileEncoding(fileBytes_);
    return textToUtf8(value, fileEncoding_);
}

bool TjaReader::checkTjaHeader(std::string_view line) {
    std::string_view value;
    if (takeValue(line, "TITLE:", value)) {
        title = textValue(value);
    } else if (takeValue(line, "SUBTITLE:", value)) {
        subtitle = textValue(value);
    } else if (takeValue(line, "BPM:", value)) {
        bpm = parseDecimal(value);
        if (!(bpm > 0.0f)) bpm = 100.0f;
    } else if (takeValue(line, "WAVE:", value)) {
        const std::string name = textValue(value);
        wave = chartDirectory + name;
        if (!musicFileFound(name, wave)) waveFound = false;
    } else if (takeValue(line, "OFFSET:", value)) {
        offset = parseDecimal(value);
    } else if (takeValue(line, "DEMOSTART:", value)) {
        demoStart = parseDecimal(value);
    } else if (takeValue(line, "SONGVOL:", value)) {
        songVol = parseInteger(value);
    } else if (takeValue(line, "SEVOL:", value)) {
        seVol = parseInteger(value);
    } else {
        return false;
    }
    return true;
}

bool TjaReader::checkCourseHeader(std::string_view line) {
    std::string_view value;
    if (takeValue(line, "COURSE:", value)) {
        course.kind = courseKindOf(value, course.kind);
    } else if (takeValue(line, "LEVEL:", value)) {
        course.level = parseInteger(value);
    } else if (takeValue(line, "SCOREINIT:", value)) {
        course.scoreInit = parseInteger(value);
    } else if (takeValue(line, "SCOREDIFF:", value)) {
        course.scoreDiff = parseInteger(value);
    } else if (takeValue(line, "BALLOON:", value)) {
        readBalloonList(value, course.balloons);
    } else if (line.starts_with("EXAM")) {
        const std::optional<Exam> exam = parseExamLine(line);
        if (!exam) return false;
        putExam(course.exams, *exam);
    } else {
        return false;
    }
    return true;
}

bool TjaReader::readTjaHeader(ChartFile& file) {
    const FileScope scope(*this, file.bytes());
    file.rewind();
    Tja::clear();
    std::string_view line;
    while (file.readLine(line)) {
        if (line.starts_with("#STA")) break;
        if (line[0] == '#') continue;
        checkTjaHeader(line);
    }
    return true;
}

void TjaReader::indexSections(ChartFile& file) {
    // One walk from the top serves every later search in this file: the course values carry
    // over from section to section, so each "#END" keeps what stands at it.
    const CourseInfo kept = std::move(course);
    course.clear();
    file.rewind();
    size_t sectionStart = 0;
    bool inBody = false;
    std::string_view line;
    while (file.readLine(line)) {
        // Course keys begin with a capital letter; most lines are notes.
        if (line[0] >= 'A' && line[0] <= 'Z' && !isBodyExam(line, inBody)) checkCourseHeader(line);
        if (line[0] != '#') continue;
        sectionLine(line, inBody);
        if (!line.starts_with("#END")) continue;
        file.sectionEnds.push_back({sectionStart, course});
        course.songCount = 0;
        sectionStart = file.tell();
    }
    file.sectionsIndexed = true;
    course = kept;
}

bool TjaReader::seekCourse(ChartFile& file, int32_t kind) {
    if (!file.sectionsIndexed) indexSections(file);
    for (const ChartFile::SectionEnd& end : file.sectionEnds) {
        if (end.course.kind != kind) continue;
        course = end.course;
        file.seek(end.start);
        return true;
    }
    return false;
}

bool TjaReader::readCourseHeader(ChartFile& file, int32_t kind) {
    course.clear();
    if (!seekCourse(file, kind)) return false;
    std::string_view line;
    while (file.readLine(line) && !line.starts_with("#STA")) checkCourseHeader(line);
    return true;
}

void TjaReader::sectionLine(std::string_view line, bool& inBody) {
    if (line.starts_with("#STA")) {
        inBody = true;
    } else if (line.starts_with("#NEXTSONG")) {
        ++course.songCount;
    } else if (line.starts_with("#END")) {
        inBody = false;
    }
}

void TjaReader::endSection() {
    courses[course.kind] = course;
    course.songCount = 0;
}

namespace {

// The first bytes of a line that may hold a key, "#END" or "#NEXTSONG", or its indentation (with
// a few other bytes below "#" that the line's own look then passes by). Of the commands only
// "#E…" can be "#END" and only "#N…" "#NEXTSONG".
bool mayBeginKeyLine(unsigned char first, unsigned char second) {
    return (first <= '#' && (first != '#' || second == 'E' || second == 'N')) ||
           (first >= 'A' && first <= 'Z');
}

// Calls `found(i)`, in order, for each line start i in the 64 places from `block` (> 0) that lie in
// `text` whose first bytes may begin a key line. Sixteen bytes at a step, line feeds and first
// bytes together: most lines are notes or commands, and most steps find none.
template <typename Found>
void findKeyLines(std::string_view text, size_t block, Found found) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    constexpr size_t kBlock = 64;
    const char* data = text.data();
    // One byte on each side of the block is looked at.
    if (block + kBlock >= text.size()) {
        for (size_t at = block; at < text.size(); ++at) {
            const unsigned char second = at + 1 < text.size() ? static_cast<unsigned char>(data[at + 1]) : 0;
            if (data[at - 1] == '\n' && mayBeginKeyLine(static_cast<unsigned char>(data[at]), second))
                found(at);
        }
        return;
    }
    using Bytes = unsigned char __attribute__((vector_size(16)));
    constexpr unsigned char kLetters = 'Z' - 'A';
    // 0xFF in each byte where such a line starts.
    auto hits = [data](size_t at) {
        Bytes before, now, after;
        std::memcpy(&before, data + at - 1, sizeof before);
        std::memcpy(&now, data + at, sizeof now);
        std::memcpy(&after, data + at + 1, sizeof after);
        return (before == '\n') &
               (((now <= '#') & ((now != '#') | (after == 'E') | (after == 'N'))) | (now - 'A' <= kLetters));
    };
    constexpr size_t kStep = sizeof(Bytes);
    static_assert(kBlock == 4 * kStep);
    const auto first = hits(block), second = hits(block + kStep), third = hits(block + 2 * kStep),
               fourth = hits(block + 3 * kStep);
    const auto all = first | second | third | fourth;
    uint64_t any[2];
    std::memcpy(any, &all, sizeof any);
    if ((any[0] | any[1]) == 0) return;
    uint64_t words[kBlock / 8];
    std::memcpy(words, &first, sizeof first);
    std::memcpy(words + 2, &second, sizeof second);
    std::memcpy(words + 4, &third, sizeof third);
    std::memcpy(words + 6, &fourth, sizeof fourth);
    for (size_t w = 0; w < kBlock / 8; ++w) {
        for (uint64_t bytes = words[w]; bytes != 0;) {
            const int bit = std::countr_zero(bytes);
            found(block + 8 * w + static_cast<size_t>(bit) / 8);
            bytes &= ~(uint64_t{0xFF} << bit);
        }
    }
}

// Index of the first line feed or "/" in `text` from `at`, else `text.size()`; eight bytes at a
// step (the lowest marked byte of each step is exact).
size_t findLineFeedOrSlash(std::string_view text, size_t at) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        const uint64_t feeds = word ^ (kOnes * '\n');
        const uint64_t slashes = word ^ (kOnes * '/');
        const uint64_t zeros = (((feeds - kOnes) & ~feeds) | ((slashes - kOnes) & ~slashes)) & kHigh;
        if (zeros) return at + static_cast<size_t>(std::countr_zero(zeros)) / 8;
    }
    while (at < text.size() && text[at] != '\n' && text[at] != '/') ++at;
    return at;
}

// `chartLineText` of the line that begins with the non-blank byte at `at`, in one pass: up to its
// line feed or "//", without the white space before that.
std::string_view keyLineText(std::string_view text, size_t at) {
    size_t end = findLineFeedOrSlash(text, at);
    while (end < text.size() && text[end] == '/' && !(end + 1 < text.size() && text[end + 1] == '/'))
        end = findLineFeedOrSlash(text, end + 1);
    while (isAsciiSpace(text[end - 1])) --end;
    return text.substr(at, end - at);
}

}  // namespace

bool TjaReader::parseHeader(const std::string& path) {
    TextFile file;
    file.open(path, ChartFile::kMaxBytes);
    return parseHeader(path, file);
}

bool TjaReader::parseHeader(const std::string& path, const TextFile& file) {
    Tja::clear();
    waveFound = true;
    // `directoryOf`, into the room of the last chart's folder.
    const size_t slash = path.rfind('/');
    chartDirectory.assign(path, 0, slash == std::string::npos ? 0 : slash + 1);
    readFailure = file.failure();
    if (readFailure != engine::ReadFailure::None) return false;
    const FileScope scope(*this, file.bytes());
    course.clear();
    // Straight over the physical lines: the library reads each chart once and needs no list.
    // Every key begins with a capital letter, so one look at the first byte after the
    // indentation passes every other line but "#END" by; most lines are notes.
    const std::string_view text = file.text();
    auto lineAt = [&](size_t start) {
        size_t at = start;
        while (at < text.size() && text[at] != '\n' && isAsciiSpace(text[at])) ++at;
        const char first = at < text.size() ? text[at] : '\n';
        if (first >= 'A' && first <= 'Z') {
            const std::string_view line = keyLineText(text, at);
            // The library needs no exams, and this walk does not tell a body from a header.
            if (!checkTjaHeader(line) && !line.starts_with("EXAM")) checkCourseHeader(line);
        } else if (first == '#') {
            // A comment cut can take nothing from "#END" or "#NEXTSONG" without spoiling it.
            const std::string_view rest = text.substr(at);
            if (rest.starts_with("#END")) endSection();
            if (rest.starts_with("#NEXTSONG")) ++course.songCount;
        }
    };
    if (!text.empty()) lineAt(0);
    for (size_t block = 1; block < text.size(); block += 64) findKeyLines(text, block, lineAt);
    if (!waveFound) {
        const std::string name = path.substr(path.rfind('/') + 1);
        title = name.substr(0, name.size() - std::min<size_t>(4, name.size()));
    }
    return true;
}

bool TjaReader::parseHeader(const std::string& path, ChartFile& file) {
    Tja::clear();
    waveFound = true;
    chartDirectory = directoryOf(path);
    readFailure = file.failure();
    if (readFailure != engine::ReadFailure::None) return false;
    const FileScope scope(*this, file.bytes());
    course.clear();
    file.rewind();
    // The walk that sees every course value also indexes the sections and keeps the header as a
    // course parse reads it (the keys before the first "#STA"), so the courses that follow need
    // no walk of their own.
    const bool index = !file.sectionsIndexed;
    bool headerKept = false;
    bool inBody = false;
    size_t sectionStart = 0;
    std::string_view line;
    while (file.readLine(line)) {
        if (line[0] == '#') {
            if (!headerKept && line.starts_with("#STA")) {
                keepHeader(file);
                headerKept = true;
            }
            sectionLine(line, inBody);
            if (!line.starts_with("#END")) continue;
            if (index) file.sectionEnds.push_back({sectionStart, course});
            endSection();
            sectionStart = file.tell();
        } else if (line[0] >= 'A' && line[0] <= 'Z' && !isBodyExam(line, inBody) && !checkTjaHeader(line)) {
            // Keys begin with a capital letter; no header key is also a course key.
            checkCourseHeader(line);
        }
    }
    if (!headerKept) keepHeader(file);
    file.sectionsIndexed = true;
    if (!waveFound) {
        const std::string name = path.substr(path.rfind('/') + 1);
        title = name.substr(0, name.size() - std::min<size_t>(4, name.size()));
    }
    return true;
}

void TjaReader::keepHeader(ChartFile& file) {
    ChartFile::HeaderRead& kept = file.headerRead.emplace(
        ChartFile::HeaderRead{chartDirectory, folderFiles, static_cast<const Tja&>(*this), waveFound});
    // A course parse reads no course values into the header.
    kept.header.courses = {};
}

bool TjaReader::headerKept(const ChartFile& file) const {
    return file.headerRead && file.headerRead->directory == chartDirectory &&
           file.headerRead->folderFiles == folderFiles;
}

void TjaReader::takeSettings() {
    const Config& config = *Config::getInstance();
    settings_.speedType = config.tk_speed_type;
    settings_.speedValue = config.tk_speed_value;
    settings_.turn = config.tk_turn;
    settings_.shuffle = config.tk_shuffle;
    settings_.scrollMinus = config.tk_scroll_minus;
    settings_.regularSpeed = config.tk_speed_type == 1 && config.tk_speed_value != 0
                                 ? static_cast<float>(config.getRegSpeed(config.tk_speed_value))
                                 : 0.0f;
    speedScroll_ = speedBpm_ = speed_ = 0.0f;
}

void TjaReader::initParseData(ParseData& lane) {
    lane.bpm = bpm;
    lane.scroll = settings_.speedType != 0 ? 1.0f : (static_cast<float>(settings_.speedValue) + 1.0f);
    lane.measure = 4.0f;
    lane.time = 0.0 - static_cast<double>(offset) * 1000.0;  // +0 rather than −0 for OFFSET:0
    lane.barlineOn = true;
    lane.gogo = false;
    lane.balloonIndex = 0;
    lane.branchPending = false;
    lane.openLongNote = nullptr;
    lane.serial = 0;
}

bool TjaReader::parseCourse(const std::string& path, int32_t kind) {
    ChartFile file;
    file.open(path);
    return parseCourse(path, file, kind);
}

std::array<int32_t, CourseKind::Count> TjaReader::courseStopLines(const std::string& path) {
    std::array<int32_t, CourseKind::Count> stops{};
    ChartFile file;
    if (!file.open(path)) return stops;
    TjaReader reader;
    for (int32_t kind = 0; kind < CourseKind::Count; ++kind) {
        if (!reader.parseCourse(path, file, kind) && reader.courseFound) stops[kind] = reader.stopLineNumber;
    }
    return stops;
}

bool TjaReader::parseCourse(const std::string& path, ChartFile& file, int32_t kind) {
    // A seed handed over is for this parse only, even one that stops early.
    const std::optional<uint32_t> givenSeed = std::exchange(nextShuffleSeed_, std::nullopt);
    clear();
    readFailure = file.failure();
    if (readFailure != engine::ReadFailure::None) return false;
    chartDirectory = directoryOf(path);
    const FileScope scope(*this, file.bytes());

    if (headerKept(file)) {
        static_cast<Tja&>(*this) = file.headerRead->header;
        waveFound = file.headerRead->waveFound;
    } else {
        readTjaHeader(file);
        file.headerRead = ChartFile::HeaderRead{chartDirectory, folderFiles, *this, waveFound};
    }
    // The section's course values are those in force at its "#END", so its own course lines
    // need no second reading.
    if (!seekCourse(file, kind)) return false;
    courseFound = true;

    takeSettings();
    for (ParseData& lane : lanes) initParseData(lane);
    // With shuffle each lane draws its own colours.
    mirrored_ = settings_.shuffle <= 0;
    shuffleSeed_ = 0;
    if (!mirrored_) {
        shuffleSeed_ = givenSeed ? *givenSeed : random();
        random_.seed(shuffleSeed_);
    }

    danCourse_ = kind == CourseKind::Dan;
    if (danCourse_) openFirstSong();

    std::string_view line;
    bool started = false;
    while (!started && file.readLine(line)) started = line[0] == '#' && checkCommand(line, "#START");
    if (!readBody(file)) {
        closeSong();
        unmirrorLanes(true);
        return false;
    }
    pendingLines.clear();
    pendingText_.clear();
    if (branchOpen) branchEnd();
    closeSong();
    unmirrorLanes(true);

    markLastPlayable();
    return true;
}
