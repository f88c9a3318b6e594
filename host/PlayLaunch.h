#pragma once
// `taiko --play CHART`: one chart played straight from the command line, its play screen the
// run's first scene. The chart is read before any window opens, so a bad chart, a missing course
// or music file is a one-line message.

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "library/Genre.h"

namespace host {

class PlayLaunch {
  public:
    /// Reads course `course` of `chart` (−1: the hardest it has: edit, oni, hard, normal, easy,
    /// then tower) and makes it the selected song. Empty on success, else the message.
    std::string load(const std::string& chart, int32_t course);
    /// The play screen's scene, for the loaded course; with `autoPlay` the play drums itself
    /// (the setting is not changed). Reads the theme of the chart folder in the settings.
    engine::RefPtr<engine::Scene> createScene(bool autoPlay) const;

  private:
    // The selected song points into it for the whole run.
    Genre genre_;
};

}  // namespace host
