#pragma once
// The signals that ask a program to end (hang-up, interrupt, quit, terminate) end the game as
// closing its window does: the settings are saved first.

namespace host {

/// Catches SIGHUP, SIGINT, SIGQUIT and SIGTERM from now on (after the window back end, which
/// installs handlers of its own for some of them).
void catchQuitSignals();

/// True once one of those signals arrived since the last call.
bool takeQuitSignal();

}  // namespace host
