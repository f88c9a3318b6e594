#pragma once
// The engine demonstration: one scene showing what the engine draws (transformed and tinted
// sprites, corner-colour gradients, additive blending, a Japanese label with outline and shadow,
// an atlas number label, a polygon frame, nested clipping, running actions), which fades to a
// second scene and back.

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "host/LaunchOptions.h"

namespace demos {

/// Frames a headless run draws when no "--frames" is given.
constexpr int kEngineDemoFrames = 120;

/// The demo's first scene; needs an active back end (its pictures are made in code).
engine::RefPtr<engine::Scene> createEngineDemoScene();

/// Runs the demo until the window is closed, or for the given frames headless, then writes the
/// screenshot. Returns the exit status: 0, or 1 when no surface opened or the screenshot failed.
int runEngineDemo(const host::LaunchOptions& options);

}  // namespace demos
