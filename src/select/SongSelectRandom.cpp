// Song select's random pick: a song of the open list, or of the whole library with its genre
// opened, reached by a short roll of the highlight so the player sees the jump.

#include <algorithm>

#include "app/GameData.h"
#include "select/SongSelectLayer.h"
#include "theme/ThemeReader.h"

namespace {

// Rows the highlight rolls over before it stops on the pick, and seconds per row.
constexpr int kRollRows = 8;
constexpr float kRollStep = 0.04f;

}  // namespace

void SongSelectLayer::pickRandom() {
    if (isRolling()) return;
    const bool inList = genreOpen && !openSongs_.empty();
    std::vector<Song*> candidates = inList ? openSongs_ : std::vector<Song*>();
    auto& genres = GameData::getInstance()->songList.genres;
    if (!inList) {
        for (Genre& genre : genres) {
            for (Song& song : genre.songs) candidates.push_back(&song);
        }
    }
    const int picked = randomPick_.pick(candidates);
    if (picked < 0) return;
    int target = picked;
    if (inList) {
        if (songOpen) {
            closeSong();
            songOpen = false;
            settleLists();
        }
    } else {
        // The picked song's genre is opened first, the lists left as they are.
        const Song* song = candidates[size_t(picked)];
        Place there;
        for (size_t g = 0; g < genres.size(); ++g) {
            const auto& songs = genres[g].songs;
            if (!songs.empty() && song >= songs.data() && song < songs.data() + songs.size()) {
                there.genreIndex = shelfCount() + int(g);
                target = int(song - songs.data());
            }
        }
        if (searching_) closeSearch();
        remakeLibraryGenres();
        there.genreOpen = true;
        there.shelves = shelfCount();
        restorePlace(there);
    }
    const int from = std::max(0, target - kRollRows);
    setHighlight(from);
    roll_ = {target, target - from, 0.f};
    playSound(ThemeReader::getInstance()->donSound);
    if (roll_.steps == 0) chooseSong(target);
}

void SongSelectLayer::rollOn(float dt) {
    if (roll_.steps <= 0) return;
    roll_.wait += dt;
    while (roll_.steps > 0 && roll_.wait >= kRollStep) {
        roll_.wait -= kRollStep;
        --roll_.steps;
        setHighlight(highlight + 1);
    }
    if (roll_.steps == 0 && innermostList() == List::Songs) chooseSong(roll_.target);
}
