// Song select's place: which lists are open, on which rows, so that the lists can be shown again
// as the player left them after a search, and opened on the song last played when song select is
// made anew (after a play, a settings change or at the next start).

#include <algorithm>

#include "app/GameData.h"
#include "select/SongSelectLayer.h"
#include "settings/Config.h"

// The row numbers count shelves first, so the shelf count of the moment is saved with them;
// restorePlace needs it to move them when that count changes. Without a genre list the offset
// keeps its default.
SongSelectLayer::Place SongSelectLayer::place() const {
    Place here;
    here.genreOpen = genreOpen;
    here.songOpen = songOpen;
    here.genreIndex = genreIndex;
    here.songIndex = songIndex;
    here.highlight = highlight;
    here.shelves = shelfCount();
    if (genreList_) here.genreOffset = genreList_->getContentOffset().y;
    return here;
}

void SongSelectLayer::restorePlace(const Place& place) {
    // Works on a copy because the row numbers are rewritten for the present shelves. With 2
    // shelves saved and 3 now, genre row 5 becomes 6.
    Place here = place;
    // A genre keeps its place below shelves that came or went.
    if (here.genreIndex >= here.shelves) {
        here.genreIndex += shelfCount() - here.shelves;
    } else if (here.shelves != shelfCount()) {
        // The open shelf may be the one that went.
        here.genreOpen = here.songOpen = false;
        here.highlight = here.genreIndex;
    }
    // Only with no genre open does the highlight stand on a genre row and move with the shelves;
    // otherwise it counts songs or courses and stays.
    if (!here.genreOpen && here.highlight >= here.shelves) here.highlight += shelfCount() - here.shelves;
    // The bounds guard against a library that now has fewer genres than the saved row needs.
    const int rows = shelfCount() + int(GameData::getInstance()->songList.genres.size());
    if (here.genreOpen && here.genreIndex >= 0 && here.genreIndex < rows) {
        openGenre(here.genreIndex);
        genreOpen = true;
        settleLists();
        // The song is looked up in the list just opened, so the genre has to come first; if no
        // song is at that index, only the genre stays open.
        if (here.songOpen && songAt(here.songIndex)) {
            openSong(here.songIndex);
            songOpen = true;
            settleLists();
        }
    } else if (genreList_) {
        // The list may have become shorter or longer since, so the saved offset is held within the
        // present limits.
        const float offset = std::clamp(here.genreOffset, genreList_->minContainerOffset().y,
                                        genreList_->maxContainerOffset().y);
        genreList_->jumpToOffset({genreList_->getContentOffset().x, offset});
    }
    setHighlight(here.highlight);
}

// Ends running row movements and fades at once, so that a restored place appears finished instead
// of playing its opening.
void SongSelectLayer::settleLists() {
    auto settle = [](LazyRowList& rows) {
        for (int i = 0; i < rows.size(); ++i) {
            if (my::Menu* row = rows.row(i)) {
                row->stopAllActions();
                const engine::Vec2 rest = rows.restingPlace(i);
                // The shift is added to the resting place: a row resting at y 200 with shift -70
                // stands at 130.
                row->setPosition(rest.x, rest.y + float(rows.shift(i)));
            }
        }
    };
    settle(genreMenus);
    settle(songMenus);
    for (engine::Node* faded :
         {static_cast<engine::Node*>(songList_.get()), static_cast<engine::Node*>(coursePanel_.get())}) {
        if (!faded) continue;
        faded->stopAllActions();
        // A fade stopped halfway would otherwise leave the list or panel partly transparent.
        faded->setOpacity(255);
    }
    update(0.f);
}

// Finds the chart by its path and takes the first match; returns false when none is remembered or
// the chart is no longer in the library.
bool SongSelectLayer::openLastPlayed() {
    const Config* config = Config::getInstance();
    if (config->tk_last_chart.empty()) return false;
    const auto& genres = GameData::getInstance()->songList.genres;
    for (size_t g = 0; g < genres.size(); ++g) {
        const auto& songs = genres[g].songs;
        for (size_t s = 0; s < songs.size(); ++s) {
            if (songs[s].path != config->tk_last_chart) continue;
            const int row = rowOfCourse(songs[s], config->tk_last_course);
            // Zero shelves marks genreIndex as counted without them, so restorePlace adds the
            // present count: genre 2 under 3 shelves opens row 5.
            restorePlace({.genreOpen = true,
                          .songOpen = true,
                          .genreIndex = int(g),
                          .songIndex = int(s),
                          .highlight = row,
                          .shelves = 0});
            return true;
        }
    }
    return false;
}

void SongSelectLayer::rememberOpenSong() {
    const Song* song = songOpen ? songAt(songIndex) : nullptr;
    if (!song) return;
    Config* config = Config::getInstance();
    const bool onCourse = highlight >= 0 && highlight < courseRows_;
    // Compared before the path is overwritten below: with the same song and the highlight off the
    // course rows, the remembered course stays, while a different song falls back to its first
    // row.
    if (config->tk_last_chart != song->path || onCourse)
        config->tk_last_course = courseOfRow(*song, onCourse ? highlight : 0);
    config->tk_last_chart = song->path;
    config->save();
}

void SongSelectLayer::refreshShelves() {
    if (searching_) return;
    // Taken before makeShelves, so that it holds the old shelf count.
    const Place here = place();
    const std::vector<Shelf> before = shelves_;
    makeShelves();
    const bool same =
        before.size() == shelves_.size() &&
        std::equal(before.begin(), before.end(), shelves_.begin(), [](const Shelf& a, const Shelf& b) {
            return a.name == b.name && a.songs.size() == b.songs.size();
        });
    if (same) return;
    remakeLibraryGenres();
    restorePlace(here);
}
