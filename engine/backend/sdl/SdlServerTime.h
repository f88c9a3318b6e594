#pragma once
// The window system's own time of an input event, where it keeps one.

#include <SDL_events.h>

#include <cstdint>
#include <optional>

namespace engine {

/// The X server's time in ms (wrapping at 2^32) of the key or button event that a window-system
/// event of SDL carries; none for any other event or window system.
std::optional<uint32_t> serverTimeOf(const SDL_Event& ev);

/// This machine's monotonic clock in ms, the clock a local X server stamps events with.
double monotonicMillis();

/// How long before `monotonicMs` an event stamped `serverMs` happened, or none when the stamp is
/// not of this machine's monotonic clock (a remote server). The server keeps whole milliseconds:
/// counting from the end of the stamped one never puts an event before it happened.
std::optional<double> ageOfServerTime(uint32_t serverMs, double monotonicMs);

}  // namespace engine
