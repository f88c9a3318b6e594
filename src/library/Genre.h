#pragma once
// A genre of the library: a folder with a "genre.ini", or the built-in genre.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "library/Song.h"

struct Genre {
    bool hasIni = false;
    std::string folderName;  // last component of the folder path
    std::string name;        // GenreName, or the folder name
    int32_t sequence = 0;
    int32_t depth = 0;  // folder depth below the root (root 0)
    engine::Color3B fontColor{255, 255, 255};
    engine::Color3B genreColor{255, 0, 0};
    std::vector<Song> songs;

    void clear() { *this = Genre(); }

    /// Sort orders of `SongList::sort`: scan sequence, folder name, genre name (bytes).
    static bool compareSequenceAcsending(const Genre& a, const Genre& b) { return a.sequence < b.sequence; }
    static bool compareFileAcsending(const Genre& a, const Genre& b) { return a.folderName < b.folderName; }
    static bool compareNameAcsending(const Genre& a, const Genre& b) { return a.name < b.name; }
};
