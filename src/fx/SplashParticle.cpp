/*
 * Each update moves the living particles, then checks whether the emitter is done, and only then
 * throws new ones, which therefore first move on the next update.
 */
#include "fx/SplashParticle.h"

#include <algorithm>
#include <cmath>

#include "settings/Config.h"
#include "theme/ThemeReader.h"

using engine::RefPtr;

RefPtr<SplashParticle> SplashParticle::create() {
    RefPtr<SplashParticle> emitter(new SplashParticle());
    return emitter->init() ? emitter : nullptr;
}

bool SplashParticle::init() {
    if (!Node::init()) return false;
    const std::string& file = ThemeReader::getInstance()->part(ThemePart::SPLASH_PARTICLE).file;
    if (file.empty()) return false;
    batch = engine::SpriteBatchNode::create(file, 29);
    if (!batch) return false;
    addChild(batch);
    // Fixed here, while `update` reads the setting again each frame: 4 gives a limit of 200,
    // reached after 50 updates.
    limit = Config::getInstance()->tk_particle * 50;
    scheduleUpdate();
    return true;
}

void SplashParticle::update(float dt) {
    // The exponent makes the slowdown independent of the frame rate: one step of 1/30 s gives 0.94
    // squared, the same as two of 1/60 s.
    const float damping = std::pow(0.94f, dt * 60.f);
    bool moved = false;
    for (const RefPtr<ParticleNode>& particle : particles) {
        if (particle->life <= 0.f) continue;
        moved = true;
        particle->life -= dt;
        engine::Vec2 at = particle->getPosition() + particle->velocity * (dt * 60.f);
        at.y -= 0.01f * dt;
        particle->setPosition(at);
        particle->velocity = particle->velocity * damping;
        if (particle->velocity.y < 2.f) {
            // Fades with the square of the upward speed: at 1 the opacity is int(0.25 * 255) = 63.
            const float fade = particle->velocity.y / 2.f;
            particle->setOpacity(uint8_t(std::clamp(int(fade * fade * 255.f), 0, 255)));
        }
    }
    // Nothing moves on the first update either, so the `created` test keeps the emitter from
    // leaving before it has thrown its particles.
    if (created >= limit && !moved) {
        removeFromParent();
        return;
    }
    const std::string& file = ThemeReader::getInstance()->part(ThemePart::SPLASH_PARTICLE).file;
    for (int i = 0; i < Config::getInstance()->tk_particle && created < limit; ++i) {
        RefPtr<ParticleNode> particle = ParticleNode::create(file);
        if (!particle) break;
        particle->setBlendMode(engine::BlendMode::Additive);
        particles.push_back(particle);
        batch->addChild(particle);
        ++created;
    }
}
