#pragma once
// Drum hits that come from a record instead of the player: while one is set, the play takes no
// other hits, and in every frame, once the clock has moved and before the frame's misses are
// scanned, the source hands over each hit the clock has reached.

class PlayCore;

class PlayInputSource {
  public:
    virtual ~PlayInputSource() = default;
    /// Hits `core` (with `PlayCore::hitAt`) with every hit due by `clock` in the song being played.
    virtual void feed(PlayCore& core, double clock) = 0;
};
