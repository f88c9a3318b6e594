#include "chart/TjaReader.h"

#include <algorithm>
#include <filesystem>

#include "chart/Encoding.h"
#include "settings/Config.h"
#include "text/AsciiText.h"
#include "text/PathText.h"
#include "text/TextNumbers.h"
#include "text/TextSplit.h"

namespace {

TjaReader* instance = nullptr;

// The text after `key` when `line` begins with it, else nothing.
bool takeValue(const std::string& line, std::string_view key, std::string& value) {
    // The library scan tries every key on every line, and most lines are notes: their first
    // byte turns them away without a call to compare the whole key.
    if (line[0] != key[0] || !line.starts_with(key)) return false;
    value = line.substr(key.size());
    return true;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

int32_t courseKindOf(const std::string& value, int32_t kind) {
    const std::string name = toLowerAscii(value.substr(0, 15));
    if (!name.empty() && name[0] >= '0' && name[0] <= '9') kind = parseInteger(name);
    static constexpr std::string_view kNames[] = {"easy", "normal", "hard", "oni", "edit", "tower"};
    for (int32_t i = 0; i < CourseKind::Count; ++i) {
        if (name == kNames[i]) kind = i;
    }
    return kind >= 0 && kind < CourseKind::Count ? kind : CourseKind::Oni;
}

std::vector<int32_t> balloonList(const std::string& value) {
    std::vector<int32_t> list;
    for (const std::string& hits : splitSkippingEmpty(value)) list.push_back(parseInteger(hits));
    return list;
}

}  // namespace

TjaReader::TjaReader() : random_(std::random_device{}()) {}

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
    Tja::clear();
    course.clear();
    pendingLines.clear();
    branchOpen = false;
    waveFound = true;
    chartDirectory.clear();
    currentLane = nullptr;
    courseFound = false;
    stopLineNumber = 0;
    stopLine.clear();
}

bool TjaReader::checkTjaHeader(const std::string& line) {
    std::string value;
    if (takeValue(line, "TITLE:", value)) {
        title = textToUtf8(value);
    } else if (takeValue(line, "SUBTITLE:", value)) {
        subtitle = textToUtf8(value);
    } else if (takeValue(line, "BPM:", value)) {
        bpm = parseDecimal(value);
        if (!(bpm > 0.0f)) bpm = 100.0f;
    } else if (takeValue(line, "WAVE:", value)) {
        wave = chartDirectory + textToUtf8(value);
        // The platform offers no language query; the desktop tests the file as a non-Japanese
        // device does.
        if (!isRegularFile(wave)) waveFound = false;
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

bool TjaReader::checkCourseHeader(const std::string& line) {
    std::string value;
    if (takeValue(line, "COURSE:", value)) {
        course.kind = courseKindOf(value, course.kind);
    } else if (takeValue(line, "LEVEL:", value)) {
        course.level = parseInteger(value);
    } else if (takeValue(line, "SCOREINIT:", value)) {
        course.scoreInit = parseInteger(value);
    } else if (takeValue(line, "SCOREDIFF:", value)) {
        course.scoreDiff = parseInteger(value);
    } else if (takeValue(line, "BALLOON:", value)) {
        course.balloons = balloonList(value);
    } else {
        return false;
    }
    return true;
}

bool TjaReader::readTjaHeader(ChartFile& file) {
    file.rewind();
    Tja::clear();
    std::string line;
    while (file.readLine(line)) {
        if (line.starts_with("#STA")) break;
        if (line[0] == '#') continue;
        checkTjaHeader(line);
    }
    return true;
}

bool TjaReader::seekCourse(ChartFile& file, int32_t kind) {
    file.rewind();
    size_t sectionStart = 0;
    std::string line;
    while (file.readLine(line)) {
        checkCourseHeader(line);
        if (!line.starts_with("#END")) continue;
        if (course.kind == kind) {
            file.seek(sectionStart);
            return true;
        }
        sectionStart = file.tell();
    }
    return false;
}

bool TjaReader::readCourseHeader(ChartFile& file, int32_t kind) {
    course.clear();
    if (!seekCourse(file, kind)) return false;
    std::string line;
    while (file.readLine(line) && !line.starts_with("#STA")) checkCourseHeader(line);
    return true;
}

bool TjaReader::parseHeader(const std::string& path) {
    Tja::clear();
    waveFound = true;
    chartDirectory = directoryOf(path);
    ChartFile file;
    if (!file.open(path)) return false;
    course.clear();
    std::string line;
    while (file.readLine(line)) {
        if (line[0] == '#') {
            if (line.starts_with("#END")) courses[course.kind] = course;
            continue;
        }
        if (!checkTjaHeader(line)) checkCourseHeader(line);
    }
    if (!waveFound) {
        const std::string name = path.substr(path.rfind('/') + 1);
        title = name.substr(0, name.size() - std::min<size_t>(4, name.size()));
    }
    return true;
}

void TjaReader::initParseData(ParseData& lane) {
    const Config& config = *Config::getInstance();
    lane.bpm = bpm;
    lane.scroll = config.tk_speed_type != 0 ? 1.0f : (static_cast<float>(config.tk_speed_value) + 1.0f);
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
    clear();
    ChartFile file;
    if (!file.open(path)) return false;
    chartDirectory = directoryOf(path);

    readTjaHeader(file);
    if (!readCourseHeader(file, kind)) return false;
    // The second search starts afresh too; otherwise an earlier section without a COURSE line
    // would inherit the wanted kind and be taken instead.
    course.clear();
    if (!seekCourse(file, kind)) return false;
    courseFound = true;

    for (ParseData& lane : lanes) initParseData(lane);

    std::string line;
    bool started = false;
    while (file.readLine(line)) {
        if (!started) {
            started = checkCommand(line, "#START");
            continue;
        }
        if (checkCommand(line, "#END")) break;
        if (!feedLine(line)) {
            stopLineNumber = file.lineNumber();
            stopLine = line;
            return false;
        }
    }
    pendingLines.clear();
    if (branchOpen) branchEnd();

    NoteList& notes = lanes[LaneN].notes;
    const auto lastPlayable = std::find_if(
        notes.rbegin(), notes.rend(), [](const NotePtr& note) { return NoteKind::isPlayable(note->kind); });
    if (lastPlayable != notes.rend()) (*lastPlayable)->last = true;
    return true;
}
