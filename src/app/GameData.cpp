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
// Best results lying beside them (a command-line play of a bundled chart) are not the new
// player's and stay behind.
void copyDemoSongs(const std::string& chartFolder) {
    namespace fs = std::filesystem;
    const fs::path demo = engine::FileUtils::getInstance().fullPathForFilename("demo");
    std::error_code error;
    if (demo.empty() || !fs::is_directory(demo, error)) return;
    for (fs::recursive_directory_iterator it(demo, error), end; !error && it != end; it.increment(error)) {
        const fs::path to = chartFolder / it->path().lexically_relative(demo);
        std::error_code ignored;
        if (it->is_directory(ignored))
            fs::create_directories(to, ignored);
        else if (it->path().extension() != ".tjhiscr")
            fs::copy_file(it->path(), to, fs::copy_options::skip_existing, ignored);
    }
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
