#pragma once
// `taiko --play CHART`: one chart played straight from the command line, its play screen the
// run's first scene. The chart is read before any window opens, so a bad chart, a missing course
// or music file is a one-line message.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "library/Genre.h"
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
};

}  // namespace host
