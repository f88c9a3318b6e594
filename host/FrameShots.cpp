/*
 * Works out up front which frames a screenshot needs, then after each frame saves the pictures due
 * and switches the director's drawing on or off for the next one.
 */
#include "host/FrameShots.h"

#include <cstdio>

#include "engine/Director.h"
#include "host/Surface.h"

namespace host {

FrameShots::FrameShots(const LaunchOptions& options) : shots_(options.shots) {
    for (const auto& [frame, file] : shots_) drawn_.insert(frame);
    if (!options.screenshot.empty()) drawn_.insert(options.frames);
}

bool FrameShots::after(int frame, const Surface& surface) const {
    bool written = true;
    // With a single shot at frame 5, after(4) turns drawing on and after(5) saves the file and
    // turns it off again. A failed write doesn't stop the remaining shots.
    for (const auto& [at, file] : shots_) {
        if (at != frame) continue;
        if (!surface.saveScreenshot(file)) {
            std::fprintf(stderr, "taiko: cannot write %s\n", file.c_str());
            written = false;
        }
    }
    // Nobody sees a headless frame that is not saved.
    engine::Director::getInstance().setDrawingEnabled(drawn_.count(frame + 1) > 0);
    return written;
}

}  // namespace host
