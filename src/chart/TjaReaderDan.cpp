// Dan courses: the body split at "#NEXTSONG" into songs, each with its own music and timeline.

#include <algorithm>
#include <vector>

#include "chart/Encoding.h"
#include "chart/TjaReader.h"
#include "text/AsciiText.h"
#include "text/TextNumbers.h"

namespace {

// The comma-separated fields of a "#NEXTSONG" line; a comma cannot be written inside a field.
std::vector<std::string_view> songFields(std::string_view value) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t comma = value.find(',', start);
        fields.push_back(
            trimAscii(value.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

}  // namespace

void TjaReader::openFirstSong() {
    DanSong& song = songs.emplace_back();
    song.title = title;
    song.subtitle = subtitle;
    song.wave = wave;
    song.waveFound = !wave.empty() && waveFound;
    song.scoreInit = course.scoreInit;
    song.scoreDiff = course.scoreDiff;
    song.level = course.level;
    songStart_ = 0;
    songHitStart_ = 0;
}

void TjaReader::nextSong(std::string_view line) {
    pendingLines.clear();
    pendingText_.clear();
    if (branchOpen) branchEnd();
    closeSong();
    // The header's song stands only for bars written before the first "#NEXTSONG".
    if (songs.size() == 1 && songs.front().notes.empty() && !songsNamed_) songs.clear();
    songsNamed_ = true;

    const std::vector<std::string_view> fields =
        songFields(line.substr(std::string_view("#NEXTSONG").size()));
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    DanSong& song = songs.emplace_back();
    song.title = textValue(field(0));
    song.subtitle = textValue(field(1));
    song.genre = textValue(field(2));
    const std::string name = textValue(field(3));
    song.wave = chartDirectory + name;
    song.waveFound = !name.empty() && musicFileFound(name, song.wave);
    song.scoreInit = field(4).empty() ? course.scoreInit : parseInteger(field(4));
    song.scoreDiff = field(5).empty() ? course.scoreDiff : parseInteger(field(5));
    song.level = parseInteger(field(6));
    song.kind = field(7).empty() ? -1 : courseKindOf(field(7), -1);

    // Every song starts as the course does, from the first bar at −OFFSET.
    for (ParseData& lane : lanes) {
        lane.bpm = bpm;
        lane.scroll = settings_.speedType != 0 ? 1.0f : (static_cast<float>(settings_.speedValue) + 1.0f);
        lane.measure = 4.0f;
        lane.time = 0.0 - static_cast<double>(offset) * 1000.0;
        lane.barlineOn = true;
        lane.gogo = false;
        lane.branchPending = false;
        lane.openLongNote = nullptr;
        lane.lastSmallNote = nullptr;
    }
    songStart_ = lanes[LaneN].notes.size();
    songHitStart_ = lanes[LaneN].hitNoteCount;
}

void TjaReader::closeSong() {
    if (songs.empty()) return;
    DanSong& song = songs.back();
    const NoteList& notes = lanes[LaneN].notes;
    song.notes.clear();
    song.notes.reserve(notes.size() - songStart_);
    for (size_t i = songStart_; i < notes.size(); ++i) song.notes.push_back(notes[i]);
    song.hitNoteCount = lanes[LaneN].hitNoteCount - songHitStart_;
    // The song's own last record is a copy: lane N's record keeps its place in the whole lane.
    const auto found = std::find_if(song.notes.rbegin(), song.notes.rend(),
                                    [](const NotePtr& note) { return NoteKind::isPlayable(note->kind); });
    if (found == song.notes.rend()) return;
    *found = cloneRecord(**found);
    (*found)->last = true;
}

void TjaReader::songExam(std::string_view line) {
    if (!danCourse_ || songs.empty()) return;
    if (const std::optional<Exam> exam = parseExamLine(line)) putExam(songs.back().exams, *exam);
}
