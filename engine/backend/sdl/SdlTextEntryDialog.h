#pragma once
// Installs the in-window text-entry box for the SDL window back end.

namespace engine {

/// Makes the engine's text-entry dialog a TextEntryBox that switches SDL's text input (and the
/// input method) on while it is open. Call once after the window back end is created.
void installSdlTextEntryDialog();

}  // namespace engine
