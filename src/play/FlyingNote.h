#pragma once
// A note that was hit flies from the lane into the soul mark at the gauge's end, where it bursts
// ("SOUL_EXPLOSION") and a white copy of it flares. Notes, bursts and copies that are done are
// sent again for later hits.

#include <map>

#include "engine/NodePool.h"
#include "fx/Actor.h"
#include "fx/EffectSprite.h"
#include "play/Note.h"

class FlyingNote {
  public:
    /// Sends a note of record kind `kind` from `from` on `screen`, drawn at `scale`, to `target`
    /// (the soul mark), with its white copy there.
    void launch(engine::Node& screen, int32_t kind, engine::Vec2 from, engine::Size scale,
                engine::Vec2 target);

  private:
    void burst(engine::Node& screen, engine::Vec2 target, int32_t kind);
    void flare(engine::Node& screen, const Note& note, engine::Vec2 target);

    std::map<int32_t, engine::NodePool<Note>> notes_;  ///< by record kind
    engine::NodePool<Actor> bursts_;
    engine::NodePool<EffectSprite> copies_;
};
