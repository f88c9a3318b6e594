#pragma once
// The presentation demonstration: the scrolling background switching layers, two dancers in
// step, a frame-animated actor, number labels, nested clipping layers and white-effect sprites,
// all from the built-in theme; then the three screen-change wipes.

#include <string>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "host/LaunchOptions.h"

namespace demos {

/// Frames a headless run draws when no "--frames" is given.
constexpr int kFxDemoFrames = 150;

/// The file a wipe of `type` is captured to, next to `screenshot`.
std::string fxDemoWipeShot(const std::string& screenshot, int type);

/// The demo's main scene; needs an active back end and the theme read.
engine::RefPtr<engine::Scene> createFxDemoScene();

/// Runs the demo in a window until it is closed, or headless for the given frames followed by
/// one wipe of each type, writing the screenshots. Returns 0, or 1 when no surface opened or a
/// screenshot failed.
int runFxDemo(const host::LaunchOptions& options);

}  // namespace demos
