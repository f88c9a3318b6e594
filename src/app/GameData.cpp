#include "app/GameData.h"

#include <filesystem>
#include <string>

#include "app/Platform.h"
#include "engine/FileUtils.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace {

GameData* instance = nullptr;

// A new player finds songs at once: the bundled demo songs go into a newly made chart folder.
void copyDemoSongs(const std::string& chartFolder) {
    std::string demo = engine::FileUtils::getInstance().fullPathForFilename("demo");
    std::error_code ignored;
    if (demo.empty() || !std::filesystem::is_directory(demo, ignored)) return;
    std::filesystem::copy(
        demo, chartFolder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing, ignored);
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
    Config* config = Config::getInstance();
    if (!config->isInitSearchPath()) {
        std::string path = Platform::getInternalStorage();
        if (path.empty()) path = Platform::getExternalStorage();
        if (!path.empty()) path += "/TJA";
        std::error_code ignored;
        if (std::filesystem::create_directory(path, ignored)) copyDemoSongs(path);
        config->tk_searchpath = path;
    }
    ThemeReader::getInstance()->checkDirectory(config->tk_searchpath);
    // The scan replaces every song, so the selection is kept by path across it.
    std::string chartPath = selectedPath();
    songList.checkDirectory(config->tk_searchpath);
    findSelectedSong(chartPath);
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
