#pragma once
// The engine demonstration: one scene showing what the engine draws (transformed and tinted
// sprites, corner-colour gradients, additive blending, a Japanese label with outline and shadow,
// an atlas number label, a polygon frame, nested clipping, running actions), which fades to a
// second scene and back.

#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Scene.h"

namespace host {

struct EngineDemoOptions {
    bool headless = false;
    /// Frames to run headless (virtual time, 1/60 s each).
    int frames = 120;
    /// PNG file for the last headless frame; empty for none.
    std::string screenshot;
};

/// Reads the demo's arguments after "--engine-demo": nothing (window) or
/// "--headless [--frames N] [--screenshot FILE]". Empty with `error` set on anything else.
std::optional<EngineDemoOptions> parseEngineDemoOptions(const std::vector<std::string>& args,
                                                        std::string& error);

/// The demo's first scene; needs an active back end (its pictures are made in code).
engine::RefPtr<engine::Scene> createEngineDemoScene();

/// Runs the demo until the window is closed, or for the given frames headless, then writes the
/// screenshot. Returns the exit status: 0, or 1 when no surface opened or the screenshot failed.
int runEngineDemo(const EngineDemoOptions& options);

}  // namespace host
