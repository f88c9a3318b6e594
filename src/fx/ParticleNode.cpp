/*
 * Builds confetti particles from one generator shared by all of them, so the same seed and the
 * same order of creation give the same confetti.
 */
#include "fx/ParticleNode.h"

#include <random>

namespace {

std::minstd_rand& generator() {
    static std::minstd_rand random;
    return random;
}

int draw100() {
    return int(generator()() % 100u);
}

}  // namespace

void ParticleNode::seedRandom(uint32_t seed) {
    generator().seed(seed);
}

engine::RefPtr<ParticleNode> ParticleNode::create(const std::string& path) {
    engine::RefPtr<ParticleNode> particle(new ParticleNode());
    if (!particle->initWithFile(path)) return nullptr;
    const int r1 = draw100();
    const int r2 = draw100();
    const int r3 = draw100();
    particle->setScale(2.f + float(r1) * 0.01f);
    // Draws of 0..99 give a sideways speed of -3.5..3.43 and an upward one of 12.5..17.45.
    particle->velocity = {float(r2 - 50) * 0.07f, 15.f + float(r3 - 50) * 0.05f};
    particle->life = 4.f;
    particle->setPosition(0.f, 0.f);
    return particle;
}
