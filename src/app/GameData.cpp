#include "app/GameData.h"

#include <filesystem>
#include <string>

#include "app/DemoSongs.h"
#include "app/Platform.h"
#include "engine/FileUtils.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace {

GameData* instance = nullptr;

// A new player finds songs at once: the bundled demo songs go into a newly made chart folder.
std::filesystem::path bundledDemoSongs() {
    return engine::FileUtils::getInstance().fullPathForFilename("demo");
}

}  // namespace

GameData* GameData::getInstance() {
    if (!instance) instance = new GameData();
    return instance;
}

void GameData::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void GameData::checkDirectory() {
    beginCheckDirectory();
    while (!continueReading(std::chrono::hours(1))) {
    }
}

void GameData::beginCheckDirectory() {
    Config* config = Config::getInstance();
    if (!config->isInitSearchPath()) {
        std::string path = Platform::getInternalStorage();
        if (path.empty()) path = Platform::getExternalStorage();
        if (!path.empty()) path += "/TJA";
        std::error_code ignored;
        if (!path.empty() && !std::filesystem::exists(path, ignored))
            DemoSongs::createChartFolder(bundledDemoSongs(), path);
        config->tk_searchpath = path;
    }
    // A first start on a nearly full disk, or one cut short, may have left demo files cut short.
    if (!config->tk_searchpath.empty()) DemoSongs::repair(bundledDemoSongs(), config->tk_searchpath);
    ThemeReader::getInstance()->checkDirectory(config->tk_searchpath);
    // The library in use stays as it is until the new one is complete.
    reading_ = std::make_unique<SongList>();
    reading_->beginScan(config->tk_searchpath);
}

bool GameData::continueReading(std::chrono::steady_clock::duration budget) {
    if (!reading_) return true;
    if (!reading_->scanFor(budget)) return false;
    // The scan replaces every song, so the selection is kept by path across it.
    const std::string chartPath = selectedPath();
    songList.genres = std::move(reading_->genres);
    songList.unreadableFolders = std::move(reading_->unreadableFolders);
    songList.folderLimitReached = reading_->folderLimitReached;
    reading_.reset();
    findSelectedSong(chartPath);
    return true;
}

void GameData::sortSongList(int order) {
    std::string chartPath = selectedPath();
    songList.sort(order);
    findSelectedSong(chartPath);
}

void GameData::findSelectedSong(const std::string& chartPath) {
    selectedSong = nullptr;
    if (chartPath.empty()) return;
    for (Genre& genre : songList.genres) {
        for (Song& song : genre.songs) {
            if (song.path == chartPath) {
                selectedSong = &song;
                return;
            }
        }
    }
}

ChartMarks& GameData::marks(std::optional<ChartMarks>& marks, const char* name, size_t limit) {
    if (!marks) {
        const std::string folder = Platform::getInternalStorage();
        // Without a data folder the lists live for this run only.
        marks.emplace(folder.empty() ? std::string() : folder + "/" + name, limit);
        if (!folder.empty()) marks->load();
    }
    return *marks;
}

ChartMarks& GameData::favourites() {
    return marks(favourites_, "favourites.json", 0);
}

ChartMarks& GameData::recent() {
    return marks(recent_, "recent.json", kRecentLimit);
}

ReplayStore& GameData::replays() {
    if (!replays_) {
        const std::string folder = Platform::getInternalStorage();
        replays_.emplace(folder.empty() ? std::string() : folder + "/replays");
    }
    return *replays_;
}
