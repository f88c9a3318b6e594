// Song select's search: a field at the top of the lists, in the place of the genres, whose row
// names the text and the number of songs found; the songs found are listed below it like a
// genre's and chosen as any song is. Closing the search shows the lists as they were.

#include <algorithm>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "engine/TextEntryDialog.h"
#include "select/SongSelectLayer.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace {

const engine::Color3B kSearchColor{60, 110, 190};
// Code points a search text holds at most: enough for any title, and a bound on typed input.
constexpr int kMaxSearchLength = 100;

// "Search: TEXT (N)" in the player's language; the caret shows that the field takes the keys.
std::string searchRowText(const std::string& text, size_t count, bool typing) {
    std::string row = LocalizedString::getInstance()->getValueForKey("search_results");
    const std::string shown = text + (typing ? "_" : "");
    if (const size_t at = row.find("%s"); at != std::string::npos) row.replace(at, 2, shown);
    if (const size_t at = row.find("%d"); at != std::string::npos) row.replace(at, 2, std::to_string(count));
    return row;
}

}  // namespace

void SongSelectLayer::openSearch() {
    if (searching_) {
        typing_ = true;
        engine::setTypingWanted(true);
        refreshSearch();
        return;
    }
    beforeSearch_ = place();
    if (songOpen) closeSong();
    songOpen = false;
    dropSongList();
    if (!search_) search_ = std::make_unique<SongSearch>(GameData::getInstance()->songList.genres);
    searching_ = true;
    typing_ = true;
    engine::setTypingWanted(true);
    showGenreList(1, [this](int) {
        return createGenreItem(nullptr, 0, kSearchColor,
                               searchRowText(searchText_, openSongs_.size(), typing_));
    });
    genreIndex = 0;
    genreOpen = true;
    animateOpen(genreList_.get(), genreMenus, 0, 3.f);
    settleLists();
    refreshSearch();
}

void SongSelectLayer::refreshSearch() {
    if (!searching_ || !search_) return;
    std::vector<Genre>& genres = GameData::getInstance()->songList.genres;
    openSongs_.clear();
    for (const SongSearch::Match& match : search_->find(searchText_, Config::getInstance()->tk_song_order))
        openSongs_.push_back(&genres[size_t(match.genre)].songs[size_t(match.song)]);
    openColor_ = kSearchColor;
    // The field's row shows the new text and count where it stands.
    const int shift = genreMenus.shift(0);
    if (my::Menu* row = genreMenus.row(0)) row->removeFromParent();
    genreMenus.reset(genreList_->getContainer(), 1, genreMenus.restingPlace(0), 70.f, [this](int) {
        return createGenreItem(nullptr, 0, kSearchColor,
                               searchRowText(searchText_, openSongs_.size(), typing_));
    });
    genreMenus.setShift(0, shift);
    genreMenus.build(0);
    dropSongList();
    showSongList(0.f);
    highlight = 0;
    update(0.f);
}

void SongSelectLayer::typeSearchText(const std::string& text) {
    if (!isTypingSearch()) return;
    std::string typed;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
    }
    const std::string longer = engine::limitTextLength(searchText_ + typed, kMaxSearchLength);
    if (longer == searchText_) return;
    searchText_ = longer;
    refreshSearch();
}

void SongSelectLayer::eraseSearchText() {
    if (!isTypingSearch() || searchText_.empty()) return;
    size_t end = searchText_.size() - 1;
    // Back over the continuation bytes to the first byte of the last code point.
    while (end > 0 && (static_cast<unsigned char>(searchText_[end]) & 0xC0) == 0x80) --end;
    searchText_.erase(end);
    refreshSearch();
}

void SongSelectLayer::enterSearchResults() {
    if (!isTypingSearch()) return;
    typing_ = false;
    engine::setTypingWanted(false);
    refreshSearch();
    setHighlight(0);
}

void SongSelectLayer::closeSearch() {
    if (!searching_) return;
    if (songOpen) closeSong();
    songOpen = false;
    searching_ = false;
    typing_ = false;
    engine::setTypingWanted(false);
    dropSongList();
    openSongs_.clear();
    genreOpen = false;
    showLibraryGenres();
    restorePlace(beforeSearch_);
}

bool SongSelectLayer::searchKey(engine::KeyCode key, bool pressed) {
    using engine::KeyCode;
    if (!isTypingSearch()) {
        const bool ctrl = pressed_.count(KeyCode::LeftCtrl) > 0 || pressed_.count(KeyCode::RightCtrl) > 0;
        if (!pressed ||
            !(key == KeyCode::Slash || key == KeyCode::ControllerY || (key == KeyCode::F && ctrl)))
            return false;
        playSound(ThemeReader::getInstance()->donSound);
        openSearch();
        return true;
    }
    // While typing, the keys belong to the field: letters arrive as typed text.
    if (pressed) {
        if (key == KeyCode::Enter || key == KeyCode::ControllerA || key == KeyCode::Down ||
            key == KeyCode::ControllerDown)
            enterSearchResults();
        else if (key == KeyCode::Backspace)
            eraseSearchText();
    } else if (key == KeyCode::Back || key == KeyCode::ControllerB) {
        playSound(ThemeReader::getInstance()->kaSound);
        closeSearch();
    }
    return true;
}
