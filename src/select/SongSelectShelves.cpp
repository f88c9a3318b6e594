// The lists above the genres: the player's favourites and the songs recently played, each while
// it holds a song of the library. A favourite carries a star on its row wherever it is listed;
// a song without its music is dimmed and says so.

#include <string_view>
#include <unordered_map>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "select/MusicSearch.h"
#include "select/SongSelectLayer.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace {

const engine::Color3B kFavouritesColor{214, 150, 20};
const engine::Color3B kRecentColor{90, 140, 90};

void addStar(my::Menu* row) {
    auto* item = row && !row->getChildren().empty()
                     ? dynamic_cast<engine::MenuItemSprite*>(row->getChildren().front().get())
                     : nullptr;
    if (!item) return;
    for (engine::Node* look : {item->getNormalImage(), item->getSelectedImage()}) {
        if (!look) continue;
        if (auto star = engine::Sprite::create("star.png")) {
            star->setScale(0.5f);
            star->setPosition(585.f, 30.f);
            look->addChild(star.get());
        }
    }
}

// A song whose music cannot be found: a darker plate, a grey title and "no music" at its end.
void markNoMusic(my::Menu* row) {
    auto* item = row && !row->getChildren().empty()
                     ? dynamic_cast<engine::MenuItemSprite*>(row->getChildren().front().get())
                     : nullptr;
    if (!item || !item->getNormalImage()) return;
    engine::Node* look = item->getNormalImage();
    for (const auto& child : look->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get()))
            label->setTextColor({170, 170, 170, 255});
    }
    for (engine::Node* each : {look, item->getSelectedImage()}) {
        if (!each) continue;
        auto note =
            Config::createLabel(LocalizedString::getInstance()->getValueForKey("no_music"), 20.f, true);
        if (!note) continue;
        note->setTextColor({each == look ? uint8_t(200) : uint8_t(90),
                            each == look ? uint8_t(200) : uint8_t(90),
                            each == look ? uint8_t(200) : uint8_t(90), 255});
        note->setAnchorPoint({1.f, 0.5f});
        // Clear of the favourite star at the row's end.
        note->setPosition(565.f, 30.f);
        each->addChild(note.get());
    }
}

}  // namespace

bool SongSelectLayer::hasMusic(const Song& song) {
    auto known = musicFound_.find(&song);
    if (known == musicFound_.end())
        known = musicFound_.emplace(&song, !MusicSearch::find(song.path, song.wave).empty()).first;
    return known->second;
}

void SongSelectLayer::makeShelves() {
    shelves_.clear();
    GameData* data = GameData::getInstance();
    const auto& favourites = data->favourites().entries();
    const auto& recent = data->recent().entries();
    if (favourites.empty() && recent.empty()) return;
    std::unordered_map<std::string_view, Song*> byPath;
    for (Genre& genre : data->songList.genres) {
        for (Song& song : genre.songs) byPath.emplace(song.path, &song);
    }
    // Charts that have gone are not listed; the files keep them.
    Shelf favouriteShelf{
        LocalizedString::getInstance()->getValueForKey("favourites"), kFavouritesColor, {}, {}};
    for (const ChartMarks::Entry& entry : favourites) {
        if (auto found = byPath.find(entry.path); found != byPath.end())
            favouriteShelf.songs.push_back(found->second);
    }
    Shelf recentShelf{
        LocalizedString::getInstance()->getValueForKey("recently_played"), kRecentColor, {}, {}};
    for (const ChartMarks::Entry& entry : recent) {
        if (auto found = byPath.find(entry.path); found != byPath.end()) {
            recentShelf.songs.push_back(found->second);
            recentShelf.courses.push_back(entry.course);
        }
    }
    if (!favouriteShelf.songs.empty()) shelves_.push_back(std::move(favouriteShelf));
    if (!recentShelf.songs.empty()) shelves_.push_back(std::move(recentShelf));
}

engine::RefPtr<my::Menu> SongSelectLayer::makeSongRow(int index) {
    const Song* song = songAt(index);
    if (!song) return nullptr;
    std::string text = rowText(*song);
    if (size_t(index) < openCourses_.size() && openCourses_[size_t(index)] >= 0)
        text += " (" + courseName(openCourses_[size_t(index)]) + ")";
    const bool music = hasMusic(*song);
    const engine::Color3B dim{uint8_t(openColor_.r * 2 / 5), uint8_t(openColor_.g * 2 / 5),
                              uint8_t(openColor_.b * 2 / 5)};
    engine::RefPtr<my::Menu> row = createSongItem(nullptr, index, music ? openColor_ : dim, text);
    if (!music) markNoMusic(row.get());
    if (GameData::getInstance()->favourites().contains(song->path)) addStar(row.get());
    return row;
}

void SongSelectLayer::toggleFavourite() {
    const List list = innermostList();
    if (list == List::Genres) return;
    const int row = list == List::Songs ? highlight : songIndex;
    const Song* song = songAt(row);
    if (!song) return;
    ChartMarks& favourites = GameData::getInstance()->favourites();
    favourites.toggle(song->path);
    favourites.save();
    playSound(ThemeReader::getInstance()->donSound);
    songMenus.rebuild(row);
    if (searching_) return;
    // The Favourites list came or went: the genre list is made again with the player in place.
    const Place here = place();
    makeShelves();
    if (shelfCount() == here.shelves) return;
    remakeLibraryGenres();
    restorePlace(here);
}
