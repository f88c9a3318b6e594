#pragma once
// The small drum at the left end of the lane ("MTAIKO") with its four flash halves: the face
// ("MTAIKO_RED") and the rim ("MTAIKO_BLUE"), each cut from the picture's opaque area at its
// vertical centre line, so that a hit lights the half of the hand that struck.

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "play/DrumSide.h"

class LaneDrum {
  public:
    /// Adds the drum and its hidden flash halves to `screen`; the pieces of missing parts are left out.
    static void build(engine::Node& screen);
    /// Lights the half of `side` and fades it out in 0.1 s.
    void flash(engine::Node& screen, DrumSide side);
    /// Where the drum's centre is on the screen.
    static engine::Vec2 centre();

  private:
    engine::RefPtr<engine::Action> fades_[4];  ///< by side, made on its first flash
};
