#pragma once
// Getting a replay ready to be watched: its chart must be the one it was played on, read as it
// was read for that play.

#include <string>

#include "play/Replay.h"

class ReplayWatch {
  public:
    enum class Refusal { None, ChartChanged, ChartUnreadable, NoMusic };

    /// Reads the replay's course into the chart reader with the settings the play was read with
    /// (speed, turn, shuffle and its seed, scroll mode; the stored settings stay as they are) and
    /// finds its music (unless not `needsMusic`: then the music is left as the chart names it).
    /// Refused, with `error` naming the chart, when the chart's bytes are no longer those
    /// recorded, it cannot be read or its music is missing.
    static Refusal prepare(const Replay& replay, std::string& error, bool needsMusic = true);
    /// What the screens show for a refusal (`error` as `prepare` gave it).
    static std::string messageFor(Refusal refusal, const std::string& error);
};
