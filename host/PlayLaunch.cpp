#include "host/PlayLaunch.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "app/GameData.h"
#include "chart/ChartFile.h"
#include "chart/TjaReader.h"
#include "engine/FileUtils.h"
#include "play/GameScene.h"
#include "play/ReplayFile.h"
#include "play/ReplayWatch.h"
#include "settings/Config.h"

namespace host {

namespace {

constexpr int32_t kHardestFirst[] = {4, 3, 2, 1, 0, 5, 6};
constexpr const char* kCourseNames[] = {"easy", "normal", "hard", "oni", "edit", "tower", "dan"};

}  // namespace

void PlayLaunch::selectSong(const std::string& chart) {
    const std::filesystem::path path(chart);
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    genre_ = Genre();
    GameData::getInstance()->songList.checkFile(path.filename().string(), folder, genre_);
    GameData::getInstance()->selectedSong = genre_.songs.empty() ? nullptr : &genre_.songs.front();
}

std::string PlayLaunch::load(const std::string& chart, int32_t course) {
    // The song as the library knows it, so its best results are kept beside the chart. Reading its
    // header uses the reader, so this comes before the course is read.
    selectSong(chart);
    TjaReader& reader = *TjaReader::getInstance();
    ChartFile file;
    if (!file.open(chart) || !reader.parseHeader(chart, file)) return chart + ": cannot be read";
    std::set<int32_t> kinds;
    for (int32_t kind : kHardestFirst)
        if (reader.seekCourse(file, kind)) kinds.insert(kind);
    if (course < 0) {
        for (int32_t kind : kHardestFirst)
            if (kinds.count(kind)) {
                course = kind;
                break;
            }
        if (course < 0) return chart + ": has no course";
    } else if (!kinds.count(course)) {
        return chart + ": has no course " + std::to_string(course) + " (" + kCourseNames[course] + ")";
    }
    if (!reader.parseCourse(chart, file, course)) {
        return chart + ": course " + std::to_string(course) + " does not parse (line " +
               std::to_string(reader.stopLineNumber) + ": " + reader.stopLine + ")";
    }
    chart_ = chart;
    course_ = course;
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    // A dan course plays its songs' music files, not the header's.
    for (const DanSong& song : reader.songs) {
        const std::string of = " of song \"" + song.title + "\"";
        if (!song.waveFound)
            return chart + ": music file " + (song.wave.empty() ? std::string("(none named)") : song.wave) +
                   of + " not found";
        if (!files.isFileReadable(song.wave))
            return chart + ": music file " + song.wave + of + " cannot be opened";
    }
    if (!reader.songs.empty()) return {};
    std::error_code error;
    if (reader.wave.empty() || !std::filesystem::is_regular_file(reader.wave, error))
        return chart + ": music file " + (reader.wave.empty() ? std::string("(none named)") : reader.wave) +
               " not found";
    if (!files.isFileReadable(reader.wave))
        return chart + ": music file " + reader.wave + " cannot be opened";

    return {};
}

std::string PlayLaunch::loadReplay(const std::string& path) {
    auto replay = std::make_shared<Replay>();
    std::string error;
    if (!ReplayFile::read(path, *replay, error)) return path + ": " + error;
    selectSong(replay->chartPath);
    if (ReplayWatch::prepare(*replay, error) != ReplayWatch::Refusal::None) return error;
    chart_ = replay->chartPath;
    course_ = replay->course;
    replay_ = std::move(replay);
    return {};
}

std::string PlayLaunch::practise(int32_t fromMeasure, const std::string& loop, double speed) {
    const TjaReader& reader = *TjaReader::getInstance();
    if (reader.course.kind == CourseKind::Dan) return chart_ + ": a dan course is not practised";
    std::string why;
    const std::optional<MeasureLoop> measures = loop.empty() ? std::nullopt : Practice::parseLoop(loop);
    practice_ = Practice::counted(fromMeasure, measures, speed,
                                  MeasureMap(reader.lanes[TjaReader::LaneN].notes), why);
    return practice_ ? std::string() : chart_ + ": " + why;
}

engine::RefPtr<engine::Scene> PlayLaunch::createScene(bool autoPlay) {
    Config& config = *Config::getInstance();
    // The chart folder, its theme and its songs as the start screen reads them, so that song
    // select after the result has the player's songs. The played chart is the library's song when
    // the folder holds it (song select then shows its new best), else the one read for the play.
    // The scan reads headers with the chart reader, so the course is read again after it.
    GameData& data = *GameData::getInstance();
    data.checkDirectory();
    if (!data.selectedSong && !genre_.songs.empty()) data.selectedSong = &genre_.songs.front();
    if (replay_) {
        // Read as it was played, and checked again: the library's scan took a moment.
        std::string error;
        if (ReplayWatch::prepare(*replay_, error) != ReplayWatch::Refusal::None) {
            std::fprintf(stderr, "taiko: %s\n", error.c_str());
            return nullptr;
        }
        data.watching = replay_;
        engine::RefPtr<engine::Scene> scene = GameScene::createScene();
        data.watching.reset();
        return scene;
    }
    TjaReader::getInstance()->parseCourse(chart_, course_);
    // The play takes its settings when it is made; the stored setting stays as it was.
    const bool stored = config.tk_auto_play;
    config.tk_auto_play = stored || autoPlay;
    data.practice = practice_;
    engine::RefPtr<engine::Scene> scene = GameScene::createScene();
    config.tk_auto_play = stored;
    return scene;
}

}  // namespace host
