#pragma once
// `taiko --play CHART`: one chart played straight from the command line, its play screen the
// run's first scene. The chart is read before any window opens, so a bad chart, a missing course
// or music file is a one-line message.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "library/Genre.h"
#include "play/Practice.h"
#include "play/Replay.h"

namespace host {

class PlayLaunch {
  public:
    /// Reads course `course` of `chart` (−1: the hardest it has: edit, oni, hard, normal, easy,
    /// then tower) and makes it the selected song. Empty on success, else the message.
    std::string load(const std::string& chart, int32_t course);
    /// Reads the replay file at `path` and its chart's course as it was played, making its chart the
    /// selected song. Empty on success, else the message (a broken file, a chart changed since).
    std::string loadReplay(const std::string& path);
    /// Makes the loaded course's play a practice from `fromMeasure` (from 1; 0 when not given) of
    /// the loop "A:B" (empty for none) at `speed`. Empty on success, else the message.
    std::string practise(int32_t fromMeasure, const std::string& loop, double speed);
    /// The play screen's scene, for the loaded course; with `autoPlay` the play drums itself
    /// (the setting is not changed); after `loadReplay` it plays the replay back. Reads the chart
    /// folder of the settings first, theme and library, as the start screen does.
    engine::RefPtr<engine::Scene> createScene(bool autoPlay);

  private:
    // The selected song points into it for the whole run when the library lacks the chart.
    Genre genre_;
    std::string chart_;
    int32_t course_ = 0;
    std::shared_ptr<const Replay> replay_;
    /// Makes the library's song of `chart` (else one read for the run) the selected song.
    void selectSong(const std::string& chart);
    std::optional<PracticeOptions> practice_;
};

}  // namespace host
