#pragma once
// Every course of every demo song, as test parameters, with readable test names and chart paths.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../../tools/demo-songs/SongModel.h"

namespace demo_test {

struct CourseCase {
    int song = 0;
    int course = 0;
};

inline void PrintTo(const CourseCase& c, std::ostream* out) {
    *out << "song " << c.song << " course " << c.course;
}

inline std::vector<CourseCase> allCourses() {
    std::vector<CourseCase> cases;
    const std::vector<demo::Song>& songs = demo::demoSongs();
    for (int s = 0; s < static_cast<int>(songs.size()); ++s)
        for (int c = 0; c < demo::CourseCount; ++c)
            if (songs[s].levels[c] > 0) cases.push_back({s, c});
    return cases;
}

/// "hikari_no_matsuri_oni" for the oni course of the song in folder "hikari-no-matsuri".
inline std::string caseName(const ::testing::TestParamInfo<CourseCase>& info) {
    static const char* const names[] = {"easy", "normal", "hard", "oni", "edit"};
    std::string folder = demo::demoSongs()[info.param.song].folder;
    for (char& c : folder)
        if (c == '-') c = '_';
    return folder + "_" + names[info.param.course];
}

/// The bundled chart of `song`.
inline std::string chartPath(const demo::Song& song) {
    return std::string(TAIKO_RESOURCE_DIR) + "/" + demo::kGenreFolder + "/" + song.folder + "/" +
           song.folder + ".tja";
}

}  // namespace demo_test
