#pragma once
// The presentation demonstration: the scrolling background switching layers, two dancers in
// step, a frame-animated actor, number labels, nested clipping layers and white-effect sprites,
// all from the built-in theme; then the three screen-change wipes.

#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Scene.h"

namespace host {

struct FxDemoOptions {
    bool headless = false;
    /// Frames of the first scene to run headless (virtual time, 1/60 s each).
    int frames = 150;
    /// PNG file of the first scene's last frame; each wipe type t is captured mid-way into the
    /// same name with "_wipe<t>" before the extension. Empty for none.
    std::string screenshot;
};

/// Reads the arguments after "--fx-demo": nothing (window) or
/// "--headless [--frames N] [--screenshot FILE]". Empty with `error` set on anything else.
std::optional<FxDemoOptions> parseFxDemoOptions(const std::vector<std::string>& args, std::string& error);

/// The file a wipe of `type` is captured to, next to `screenshot`.
std::string fxDemoWipeShot(const std::string& screenshot, int type);

/// The demo's main scene; needs an active back end and the theme read.
engine::RefPtr<engine::Scene> createFxDemoScene();

/// Runs the demo in a window until it is closed, or headless for the given frames followed by
/// one wipe of each type, writing the screenshots. Returns 0, or 1 when no surface opened or a
/// screenshot failed.
int runFxDemo(const FxDemoOptions& options);

}  // namespace host
