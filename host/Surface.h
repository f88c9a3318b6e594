#pragma once
// The window, or the offscreen surface of a headless run, that a launcher mode draws on, with
// the services that belong to it: for a window the sound device and the in-window text entry;
// headless the virtual mixer and a wall clock that follows the stepped frames, so runs are exact.
// They are uninstalled again when the surface goes.

#include <functional>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "host/LaunchOptions.h"

namespace host {

class Surface {
  public:
    /// Opens a 1280 x 720 window titled `title`, or a headless surface of that size, as `options`
    /// ask, and installs its services; `backend()` tells whether it opened.
    Surface(const LaunchOptions& options, const std::string& title);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    /// The back end, or null when no surface could be opened.
    engine::Backend* backend() const;
    /// Headless only: runs the director's frames until `frames` are drawn or it ends, calling
    /// `beforeFrame` (when set) with each frame's number, from 0, before the frame runs.
    void runFrames(int frames, const std::function<void(int)>& beforeFrame = {}) const;
    /// The headless back end, or null for a window.
    engine::HeadlessBackend* headless() const { return headless_ ? &headless_->backend() : nullptr; }
    /// Headless only: writes the last frame as PNG; false when it could not be written.
    bool saveScreenshot(const std::string& path) const;

  private:
    std::unique_ptr<engine::Backend> window_;
    std::unique_ptr<engine::HeadlessEngine> headless_;
};

}  // namespace host
