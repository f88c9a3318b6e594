#pragma once
// The platform's wall clock. The window back end uses the steady clock; the headless back end
// installs its virtual clock so that timing follows the stepped frames.

#include <functional>

namespace engine {

/// Milliseconds from an arbitrary start, never decreasing.
double getMillis();
/// Milliseconds of the steady (monotonic) clock, whatever the source; safe from any thread.
double steadyMillis();
/// Replaces the clock's source by `secondsSource` (seconds); an empty function restores the
/// steady clock.
void setClockSource(std::function<double()> secondsSource);

}  // namespace engine
