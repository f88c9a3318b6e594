#pragma once
// The card shown between two songs of a dan course: the next song's title, subtitle, level and
// the exams it is judged by, on a band across the screen.

#include <vector>

#include "chart/DanSong.h"
#include "engine/Node.h"

class SongCard : public engine::Node {
  public:
    /// A card for `song`, number `number` (from 1) of the course, listing `exams` (the song's own,
    /// or the course's when it has none), `width` design units wide.
    static engine::RefPtr<SongCard> create(const DanSong& song, int number, const std::vector<Exam>& exams,
                                           float width);
    bool init(const DanSong& song, int number, const std::vector<Exam>& exams, float width);
};
