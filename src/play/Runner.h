#pragma once
// The little figures that run off along the bottom of the lane after each judgement: row 0 of
// the "RUNNER" sheet after a miss, another row at random after a hit.

#include <cstdint>

#include "engine/Node.h"
#include "engine/NodePool.h"
#include "engine/SpriteBatchNode.h"
#include "fx/Actor.h"

class Runner {
  public:
    /// Starts one figure in the batch (made on `screen` on first use, then reused), with a figure
    /// that has run off when there is one. Returns it, or none without the part's picture.
    Actor* create(engine::Node& screen, bool miss);
    /// The batch the figures run in, once one was started.
    engine::SpriteBatchNode* batch() const { return batch_.get(); }
    /// The sheet row a figure runs in: 0 for a miss, else 1 to rows − 1 by `random` (any value),
    /// 0 on a sheet of one row.
    static int row(bool miss, int rows, unsigned random);
    /// Restarts the rows' random source from `seed` (repeatable runs); it is seeded from the
    /// system's entropy otherwise.
    static void seedRandom(uint32_t seed);

  private:
    engine::RefPtr<engine::SpriteBatchNode> batch_;
    engine::NodePool<Actor> figures_;
};
