// Confetti: emitters per fountain, particles per frame and in all, their motion, and the end.

#include "FxFixture.h"
#include "fx/Splash.h"
#include "fx/SplashParticle.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace fx_test {
namespace {

using engine::RefPtr;

// The picture is set before any splash is made, since without one there are no emitters. The fixed
// seed makes the random scales and velocities the same on every run.
class SplashTest : public FxFixture {
  protected:
    void SetUp() override {
        FxFixture::SetUp();
        ThemeReader::getInstance()->part(ThemePart::SPLASH_PARTICLE).file =
            writePng("particle.png", solidImage(8, 8, {255, 220, 80, 255}));
        ParticleNode::seedRandom(7);
    }
    // A child of another type appears as a null entry instead of being left out, so the tests can
    // notice it.
    static std::vector<SplashParticle*> emitters(const Splash& splash) {
        std::vector<SplashParticle*> out;
        for (const auto& child : splash.getChildren())
            out.push_back(dynamic_cast<SplashParticle*>(child.get()));
        return out;
    }
};

TEST_F(SplashTest, SixEmittersFannedAlongTheBottom) {
    RefPtr<Splash> splash = Splash::create();
    auto all = emitters(*splash);
    ASSERT_EQ(all.size(), 6u);
    // Half a step is missing from the full width: the step is about 232.7, which puts the emitters
    // from x ≈ 58 to x ≈ 1222, evenly around the centre at 640.
    const float step = 1280.f / 5.5f;
    const float rotations[] = {6.f, 4.f, 2.f, -2.f, -4.f, -6.f};
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_TRUE(all[i]);
        EXPECT_FLOAT_EQ(all[i]->getPositionX(), 640.f - step * 2.5f + step * float(i));
        EXPECT_FLOAT_EQ(all[i]->getPositionY(), 0.f);
        EXPECT_FLOAT_EQ(all[i]->getRotation(), rotations[i]);
    }
}

TEST_F(SplashTest, ParticleSettingTwoMakesTwoPerFrameUpToAHundredEach) {
    Config::getInstance()->tk_particle = 2;
    RefPtr<Splash> splash = Splash::create();
    auto all = emitters(*splash);
    ASSERT_EQ(all.size(), 6u);
    for (SplashParticle* emitter : all) {
        // The limit grows with the setting: 50 at setting 1, as the later test counts, and 100
        // here.
        EXPECT_EQ(emitter->limit, 100);
        emitter->update(1.f / 60.f);
        EXPECT_EQ(emitter->created, 2);
    }
    size_t total = 0;
    for (SplashParticle* emitter : all) {
        // Sixty updates at two each could make 120 particles, so this shows that the limit stops
        // them at 100. Only one second has passed, so none has come to its end yet.
        for (int f = 0; f < 59; ++f) emitter->update(1.f / 60.f);
        EXPECT_EQ(emitter->particles.size(), 100u);
        EXPECT_EQ(emitter->batch->getChildrenCount(), 100u);
        total += emitter->particles.size();
    }
    EXPECT_EQ(total, 600u);
}

TEST_F(SplashTest, NothingWhenOffOrWithoutPicture) {
    Config::getInstance()->tk_particle = 0;
    // The splash itself must still be created in all these cases; only its emitters are missing.
    EXPECT_EQ(Splash::create()->getChildrenCount(), 0u);
    // The setting goes back on so that the picture alone, first unnamed and then not found, is the
    // reason for having no emitters.
    Config::getInstance()->tk_particle = 1;
    ThemeReader::getInstance()->part(ThemePart::SPLASH_PARTICLE).file = "";
    EXPECT_EQ(Splash::create()->getChildrenCount(), 0u);
    ThemeReader::getInstance()->part(ThemePart::SPLASH_PARTICLE).file = path("none.png");
    EXPECT_EQ(Splash::create()->getChildrenCount(), 0u);
}

TEST_F(SplashTest, ParticlesRiseSlowDownFadeAndTheEmitterEnds) {
    // The emitter signals its end by leaving its parent, so it needs one even without a scene.
    RefPtr<engine::Node> parent = engine::Node::create();
    RefPtr<SplashParticle> emitter = SplashParticle::create();
    ASSERT_TRUE(emitter);
    parent->addChild(emitter);
    emitter->update(1.f / 60.f);
    ASSERT_EQ(emitter->particles.size(), 1u);
    ParticleNode& p = *emitter->particles[0];
    EXPECT_GE(p.getScale(), 2.f);
    EXPECT_LT(p.getScale(), 3.f);
    EXPECT_GE(p.velocity.x, -3.5f);
    EXPECT_LT(p.velocity.x, 3.5f);
    EXPECT_GE(p.velocity.y, 12.5f);
    EXPECT_LT(p.velocity.y, 17.5f);
    EXPECT_EQ(p.getBlendMode(), engine::BlendMode::Additive);

    // Copied because the next update changes the velocity.
    const engine::Vec2 v = p.velocity;
    emitter->update(1.f / 60.f);
    // The particle moves by its old velocity, less a small pull of 0.01 × the time step, and only
    // then slows to 94 %. Velocity is in points per update: from 15 it moves about 15 up and
    // continues at 14.1. The pull is about 0.00017, just above the tolerance, so leaving it out
    // would be noticed.
    EXPECT_NEAR(p.getPositionY(), v.y - 0.01f / 60.f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, v.y * 0.94f, 1e-4f);
    EXPECT_EQ(p.getOpacity(), 255);

    // Two updates have already been made above; the cap of 600 ends the loop if the emitter never
    // leaves.
    int updates = 2;
    while (emitter->getParent() && updates < 600) {
        emitter->update(1.f / 60.f);
        ++updates;
    }
    EXPECT_EQ(emitter->getParent(), nullptr);
    EXPECT_EQ(emitter->created, 50);
    EXPECT_LE(p.life, 0.f);
    EXPECT_LT(p.getOpacity(), 5) << "faded as it slowed";
    // One particle per update makes the last of the 50 at about update 50, and it moves for
    // another 240, so the end comes near 290.
    EXPECT_GT(updates, 240) << "each particle moves for 4 s";
    EXPECT_LT(updates, 300);
}

TEST_F(SplashTest, TheSameSeedThrowsTheSameConfetti) {
    auto throwOne = [] {
        // Seeding again before each throw restarts the random sequence, so scale and velocity must
        // match exactly.
        ParticleNode::seedRandom(42);
        RefPtr<ParticleNode> p =
            ParticleNode::create(ThemeReader::getInstance()->part(ThemePart::SPLASH_PARTICLE).file);
        return std::make_pair(p->getScale(), p->velocity);
    };
    EXPECT_EQ(throwOne(), throwOne());
}

TEST_F(SplashTest, TheFountainRemovesItselfAfterFiveSeconds) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    RefPtr<Splash> splash = Splash::create();
    scene->addChild(splash);
    director().runWithScene(scene);
    // The checks at 290 and 310 frames lie on either side of five seconds, leaving a few frames of
    // slack. The RefPtr keeps the splash alive to be asked after the scene has let it go.
    frames(290);
    EXPECT_EQ(splash->getParent(), scene.get());
    frames(20);
    EXPECT_EQ(splash->getParent(), nullptr);
}

}  // namespace
}  // namespace fx_test
