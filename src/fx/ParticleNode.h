#pragma once
// One piece of confetti: a sprite thrown upwards with a random size and direction.

#include <cstdint>
#include <string>

#include "engine/Sprite.h"

class ParticleNode : public engine::Sprite {
  public:
    /// A particle of picture `path` at (0, 0), drawing three numbers from the shared generator;
    /// empty when the picture does not load.
    static engine::RefPtr<ParticleNode> create(const std::string& path);
    /// Restarts the shared generator (tests make the confetti repeatable with it).
    static void seedRandom(uint32_t seed);

    /// Points per frame at 60 frames per second.
    engine::Vec2 velocity;
    /// Seconds left to move.
    float life = 4.f;

  protected:
    ParticleNode() = default;
};
