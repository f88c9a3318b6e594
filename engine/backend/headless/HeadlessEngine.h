#pragma once
// The whole engine without a window, as the launcher's headless runs, taiko-tool and the tests use
// it: the headless back end, its virtual clock as the wall clock (getMillis and everything timed
// from it), the virtual audio device over that clock, and a scripted text-entry dialog. Stepping a
// frame advances every one of them together, so a run is the same every time.

#include <memory>

#include "engine/Geometry.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/ScriptedTextEntryDialog.h"

namespace engine {

class HeadlessEngine {
  public:
    /// Uninstalls the clock, audio and dialog it installed and detaches the director from its
    /// back end when the director still uses it.
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    /// The back end (active back end of the engine); owned by this object.
    HeadlessBackend& backend() { return *backend_; }
    /// The installed dialog; the engine owns it.
    ScriptedTextEntryDialog& dialog() { return *dialog_; }
    /// The virtual clock in seconds.
    double now() const { return backend_->now(); }

  private:
    friend std::unique_ptr<HeadlessEngine> createHeadlessEngine(Size size);
    HeadlessEngine() = default;

    std::unique_ptr<HeadlessBackend> backend_;
    ScriptedTextEntryDialog* dialog_ = nullptr;
};

/// Assembles the headless engine drawing `size` pixels; null when the back end cannot be made.
/// The director is left alone: attach `backend()` (or a wrapper of it) with Director::setBackend.
std::unique_ptr<HeadlessEngine> createHeadlessEngine(Size size = {1280.f, 720.f});

}  // namespace engine
