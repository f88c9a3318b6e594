/*
 * Draws a random list index while leaving out recently drawn songs, which last_ keeps newest first
 * across calls.
 */
#include "select/RandomPick.h"

#include <algorithm>

RandomPick::RandomPick() : random_(std::random_device{}()) {}

int RandomPick::pick(const std::vector<Song*>& songs) {
    if (songs.empty()) return -1;
    // The latest picks that the list can leave out and still offer one song.
    std::vector<const Song*> distinct;
    for (Song* song : songs) {
        if (std::find(distinct.begin(), distinct.end(), song) == distinct.end()) distinct.push_back(song);
        if (distinct.size() > kNoRepeat) break;
    }
    // Staying below the number of distinct songs keeps `offered` from being empty: with 3 distinct
    // songs at most 2 are avoided, and with one song none is, so it may repeat.
    const size_t avoided = std::min({kNoRepeat, distinct.size() - 1, last_.size()});
    std::vector<int> offered;
    for (size_t i = 0; i < songs.size(); ++i) {
        if (std::find(last_.begin(), last_.begin() + std::ptrdiff_t(avoided), songs[i]) ==
            last_.begin() + std::ptrdiff_t(avoided))
            offered.push_back(int(i));
    }
    const int chosen = offered[std::uniform_int_distribution<size_t>(0, offered.size() - 1)(random_)];
    last_.push_front(songs[size_t(chosen)]);
    if (last_.size() > kNoRepeat) last_.pop_back();
    return chosen;
}
