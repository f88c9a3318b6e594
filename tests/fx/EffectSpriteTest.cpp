// Effects: the program an effect names, its opacity, and the order of an effect sprite's passes.

#include <fstream>
#include <vector>

#include "FxFixture.h"
#include "engine/Renderer.h"
#include "fx/EffectSprite.h"

namespace fx_test {
namespace {

using engine::RefPtr;

// Records every draw call: texture and white-silhouette opacity (−1 for plain drawing).
class RecordingDevice : public engine::GraphicsDevice {
  public:
    // One recorded call; the tests compare whole lists of these, so both content and order count.
    struct Draw {
        engine::TextureId texture;
        float white;
        bool operator==(const Draw&) const = default;
    };
    // Ids start at 1 because of the pre-increment, which leaves 0 free to mean no texture in the
    // checks below.
    engine::TextureId createTexture(const engine::Image&) override { return ++lastId_; }
    void destroyTexture(engine::TextureId) override {}
    void setTextureFilter(engine::TextureId, bool) override {}
    int maxTextureSize() const override { return 4096; }
    engine::Size outputSize() const override { return {1280.f, 720.f}; }
    void beginFrame(engine::Color4B) override {}
    void drawTriangles(engine::TextureId texture, engine::BlendMode, const engine::Vertex*, int, const int*,
                       int, std::optional<float> white) override {
        // Opacities lie between 0 and 1, so −1 cannot be mistaken for a silhouette pass.
        draws.push_back({texture, white.value_or(-1.f)});
    }
    void setClip(std::optional<engine::RectI>) override {}
    void endFrame() override {}
    engine::Image readPixels() override { return {}; }

    std::vector<Draw> draws;

  private:
    engine::TextureId lastId_ = 0;
};

// Draws sprites of one 16 x 16 picture into the recording device instead of the headless back end,
// so passes are checked as calls rather than pixels.
class EffectSpriteTest : public FxFixture {
  protected:
    void SetUp() override {
        FxFixture::SetUp();
        picture_ = writePng("note.png", solidImage(16, 16, {255, 0, 0, 255}));
    }
    // Visiting the node queues its commands and render then passes them to the device in their
    // final order. Device and renderer are new on each call, so no draws or texture ids carry over
    // from an earlier call. Both transforms are identity, which leaves the node's own position as
    // the only offset.
    std::vector<RecordingDevice::Draw> drawn(engine::Node& node) {
        RecordingDevice device;
        engine::Renderer renderer;
        renderer.setProjection(engine::AffineTransform::identity());
        node.visit(renderer, engine::AffineTransform::identity(), 0);
        renderer.render(device);
        return device.draws;
    }
    std::string picture_;
};

TEST_F(EffectSpriteTest, TheWhiteEffectUsesTheBundledProgram) {
    RefPtr<EffectWhite> white = EffectWhite::create();
    ASSERT_TRUE(white) << "Shaders/white.fsh among the resources";
    ASSERT_TRUE(white->programState);
    EXPECT_EQ(white->programState->program, engine::Effect::Program::WhiteSilhouette);
    EXPECT_FLOAT_EQ(white->programState->opacity, 1.f);
    EXPECT_NE(white->fragmentSource.find("opacity"), std::string::npos);
    // Opacity bytes are scaled to the range 0 to 1: 51 ÷ 255 = 0.2.
    white->setOpacity(51);
    EXPECT_FLOAT_EQ(white->programState->opacity, 0.2f);
}

TEST_F(EffectSpriteTest, AnEffectWithoutAKnownProgramHasNoState) {
    // The bare subclass has no program of its own, so the test decides which file is tried.
    struct Probe : Effect {
        static RefPtr<Probe> create() { return new Probe(); }
    };
    RefPtr<Probe> effect = Probe::create();
    EXPECT_FALSE(effect->initGLProgramState("Shaders/missing.fsh"));
    const std::string other = path("other.fsh");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read. It exists and can be read, which separates an unknown program from the missing
    // file above.
    std::ofstream(other) << "void main() {}\n";
    EXPECT_FALSE(effect->initGLProgramState(other)) << "a program the renderer does not have";
    EXPECT_FALSE(effect->programState);
}

TEST_F(EffectSpriteTest, PassesBelowZeroDrawUnderTheSpriteAndTheOthersOver) {
    RefPtr<EffectSprite> sprite = EffectSprite::create(picture_);
    ASSERT_TRUE(sprite);
    RefPtr<EffectWhite> over = EffectWhite::create(), under = EffectWhite::create();
    over->setOpacity(204);
    under->setOpacity(51);
    // The upper pass is added first on purpose: the draws must follow the order numbers and not
    // the order of adding.
    sprite->addEffect(over, 2);
    sprite->addEffect(under, -1);
    const auto draws = drawn(*sprite);
    ASSERT_EQ(draws.size(), 3u);
    const engine::TextureId t = draws[0].texture;
    EXPECT_NE(t, 0u);
    // Expected are order −1 at 51 ÷ 255 = 0.2, the plain sprite, then order 2 at 204 ÷ 255 = 0.8,
    // all with the same texture.
    EXPECT_EQ(draws, (std::vector<RecordingDevice::Draw>{{t, 0.2f}, {t, -1.f}, {t, 0.8f}}));
}

TEST_F(EffectSpriteTest, TheDefaultEffectDrawsTheSpriteAndFollowsItsOpacity) {
    RefPtr<EffectSprite> sprite = EffectSprite::create(picture_);
    // The opacity is set before the effect, so setEffect itself must hand it on: 102 ÷ 255 = 0.4.
    // The later change to 255 checks that the link also holds afterwards.
    sprite->setOpacity(102);
    RefPtr<EffectWhite> white = EffectWhite::create();
    sprite->setEffect(white);
    EXPECT_FLOAT_EQ(white->programState->opacity, 0.4f) << "takes the sprite's opacity";
    sprite->setOpacity(255);
    EXPECT_FLOAT_EQ(white->programState->opacity, 1.f);
    const auto draws = drawn(*sprite);
    // The default effect replaces the plain drawing, while addEffect adds a pass to it; hence one
    // draw here. Setting it to null brings the plain drawing back.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].white, 1.f);
    sprite->setEffect(nullptr);
    EXPECT_FLOAT_EQ(drawn(*sprite)[0].white, -1.f);
}

TEST_F(EffectSpriteTest, NothingIsDrawnOutsideTheWindow) {
    RefPtr<EffectSprite> sprite = EffectSprite::create(picture_);
    // With one added pass a visible sprite makes two draws, so the empty list at x = 2000 shows
    // that the added pass is skipped together with the sprite.
    sprite->addEffect(EffectWhite::create(), 1);
    sprite->setPosition(2000.f, 100.f);
    EXPECT_TRUE(drawn(*sprite).empty());
    sprite->setPosition(1285.f, 100.f);  // half a sprite still inside
    EXPECT_EQ(drawn(*sprite).size(), 2u);
}

}  // namespace
}  // namespace fx_test
