#pragma once
// The lane's flashes on a hit: red or blue for the colour struck, and over it the hit or roll
// light, each fading out in 0.1 s.

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "theme/ThemeCatalogue.h"

class LaneFlash {
  public:
    /// Flashes part `which` ("SFIELD_RED", "SFIELD_BLUE", "SFIELD_HIT" or "SFIELD_YELLOW") as the
    /// screen's child `tag` (`PlayTag::LaneColourFlash` or `PlayTag::LaneHitFlash`), reusing the child of
    /// that tag while it fades and the picture that faded out after it is gone.
    void flash(engine::Node& screen, ThemePart which, int tag);

  private:
    /// By tag: the flash last made and its fade.
    engine::RefPtr<engine::Sprite> flashes_[2];
    engine::RefPtr<engine::Action> fades_[2];
};
