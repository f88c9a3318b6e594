#pragma once
// One confetti emitter: throws tk_particle particles of the "SPLASH_PARTICLE" picture per frame,
// tk_particle x 50 in all, lets them slow down and fade, and removes itself once all have stopped.

#include <cstdint>
#include <vector>

#include "engine/SpriteBatchNode.h"
#include "fx/ParticleNode.h"

class SplashParticle : public engine::Node {
  public:
    /// Empty when the theme's particle picture does not load.
    static engine::RefPtr<SplashParticle> create();
    bool init() override;
    void update(float dt) override;

    int32_t limit = 0;
    int32_t created = 0;
    std::vector<engine::RefPtr<ParticleNode>> particles;
    engine::RefPtr<engine::SpriteBatchNode> batch;

  protected:
    SplashParticle() = default;
};
