#pragma once
// The scene a screen lives in, made the same way for every screen.

#include "engine/Layer.h"
#include "engine/Scene.h"

/// A new scene holding `screen`. Empty when there is no screen (its `init` failed): one line on
/// stderr then names the screen by `name`, so a failed screen never shows as a blank one.
engine::RefPtr<engine::Scene> sceneHolding(engine::Layer* screen, const char* name);
