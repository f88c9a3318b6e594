#pragma once
// The word over the judgement point after a hit is graded ("JUDGE", three cells, great first):
// it hops once, waits and fades. Marks that have faded are shown again for later hits.

#include "engine/NodePool.h"
#include "engine/Sprite.h"
#include "play/Grade.h"

class JudgeMark {
  public:
    /// Shows `grade` above `judgePoint` on `screen`; nothing without the part's picture.
    void show(engine::Node& screen, Grade grade, engine::Vec2 judgePoint);

  private:
    engine::NodePool<engine::Sprite> marks_;
};
