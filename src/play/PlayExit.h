#pragma once
// Where a play goes when it ends: the one place that names the result and song select screens.

#include "engine/Ref.h"
#include "engine/Scene.h"

/// The result screen the play hands over to at its end.
engine::RefPtr<engine::Scene> createResultScene();
/// A new song select screen, for leaving a play with tk_menu_keep off.
engine::RefPtr<engine::Scene> createSongSelectScene();
/// Changes from the running play to `destination` through the theme's "RESULT_BLIND" wipe of
/// 1 s in `mode`; with `popFirst` the play is dropped off the stack first (back to the scene
/// kept below it).
void changeSceneFromPlay(engine::Scene* destination, int mode, bool popFirst);
