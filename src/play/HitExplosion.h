#pragma once
// The burst at the judgement point after a great or good: a lower layer under the notes and an
// upper one over them, from the grade's own parts when the theme has them. Bursts that have
// ended are shown again for later hits.

#include <map>

#include "engine/NodePool.h"
#include "fx/Actor.h"
#include "play/Grade.h"
#include "theme/ThemeReader.h"

class HitExplosion {
  public:
    /// Shows the explosion of `grade` (great or good) at `judgePoint`; `big` for the first hit of
    /// a big note. Returns the upper layer's actor (or none); for a big note it is kept after its
    /// frames until `release`.
    Actor* show(engine::Node& screen, Grade grade, bool big, engine::Vec2 judgePoint);
    /// The second hit of a big note came: the held upper layer plays on in the large rows.
    static void enlarge(Actor* upper);
    /// Lets a held upper layer remove itself when its frames end (at once if they have).
    static void release(Actor* upper);

  private:
    std::map<ThemePart, engine::NodePool<Actor>> layers_;  ///< by the part they show
};
