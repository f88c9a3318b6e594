#pragma once
// The screenshots of chosen frames of a headless run ("--screenshot-at FRAME:FILE", and the last
// frame for "--screenshot FILE"). Only the frames a screenshot needs are drawn, so a whole song
// runs in a moment.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/LaunchOptions.h"

namespace host {

class Surface;

class FrameShots {
  public:
    explicit FrameShots(const LaunchOptions& options);
    /// Called when frame `frame` has run (0 before the first; the first frame is 1): writes its
    /// screenshots and decides whether the next frame is drawn. False when a file could not be
    /// written (the message is printed).
    bool after(int frame, const Surface& surface) const;

  private:
    std::vector<std::pair<int, std::string>> shots_;
    std::set<int> drawn_;  ///< frames to draw
};

}  // namespace host
