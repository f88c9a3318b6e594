#pragma once
// The word over the judgement point after a hit is graded ("JUDGE", three cells, great first):
// it hops once, waits and fades. Marks that have faded are shown again for later hits.

#include "engine/NodePool.h"
#include "engine/Sprite.h"

class JudgeMark {
  public:
    static constexpr int kZOrder = 29;

    /// Shows grade `m` (3 great, 2 good, 1 bad) above `judgePoint` on `screen`; nothing without
    /// the part's picture.
    void show(engine::Node& screen, int m, engine::Vec2 judgePoint);

  private:
    engine::NodePool<engine::Sprite> marks_;
};
