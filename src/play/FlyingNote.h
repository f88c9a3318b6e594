#pragma once
// A note that was hit flies from the lane into the soul mark at the gauge's end, where it bursts
// ("SOUL_EXPLOSION") and a white copy of it flares.

#include "engine/Node.h"
#include "play/Note.h"

class FlyingNote {
  public:
    static constexpr int kZOrder = 29;
    static constexpr int kBurstZOrder = 30;

    /// Sends `note`, already a child of `screen`, to `target` (the soul mark) and removes it after.
    /// `flare` draws the white copy; without it the copy is left out.
    static void jump(engine::Node& screen, Note& note, engine::Vec2 target, bool flare);
};
