#pragma once
// Gogo time on the play screen: fire at the judgement point (tag 22), the gogo lane (tag 23,
// made hidden with the screen) rising into view, and a burst of confetti.

#include "engine/Node.h"

class GogoEffect {
  public:
    /// Adds the hidden gogo lane to `screen`.
    static void buildLane(engine::Node& screen, float laneX);
    static void start(engine::Node& screen, engine::Vec2 judgePoint);
    static void end(engine::Node& screen);
};
