// Screenshots of each wipe type half-way through each half, compared with stored images. Set
// TAIKO_UPDATE_GOLDEN=1 to write the stored images afresh (then look at them).

#include "FxFixture.h"
#include "engine/LayerColor.h"
#include "engine/TextureCache.h"
#include "fx/TransitionTexture.h"
#include "support/Golden.h"

namespace fx_test {
namespace {

using engine::Image;
using engine::RefPtr;

// Diagonal stripes in two blues with a light frame, so position, cut and gradient all show.
Image blindPicture() {
    Image image = solidImage(320, 180, {0, 0, 0, 255});
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool frame = x < 6 || y < 6 || x >= image.width - 6 || y >= image.height - 6;
            const engine::Color4B c = frame                ? engine::Color4B{240, 230, 200, 255}
                                      : ((x + y) / 20) % 2 ? engine::Color4B{30, 60, 150, 255}
                                                           : engine::Color4B{70, 120, 210, 255};
            uint8_t* p = image.pixels.data() + (size_t(y) * image.width + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return image;
}

class WipeGoldenTest : public FxFixture {
  protected:
    void SetUp() override {
        FxFixture::SetUp();
        // A small output keeps the stored images small; the design area stays 1280 x 720.
        director().reset();
        engine_.reset();
        engine_ = engine::createHeadlessEngine({320.f, 180.f});
        ASSERT_TRUE(engine_);
        backend_ = &engine_->backend();
        director().setBackend(backend_);
        picture_ = writePng("blind.png", blindPicture());
    }

    // A screen of one colour with a white bar along its lower half.
    static RefPtr<engine::Scene> screen(engine::Color4B color) {
        RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(color));
        RefPtr<engine::LayerColor> bar = engine::LayerColor::create({255, 255, 255, 255}, 1280.f, 60.f);
        bar->setPosition(0.f, 200.f);
        scene->addChild(bar);
        return scene;
    }

    Image capture(WipeKind type, int frameCount) {
        director().runWithScene(screen({200, 60, 40, 255}));
        frames(1);
        director().replaceScene(TransitionTexture::create(1.f, screen({40, 160, 70, 255}), picture_, type));
        frames(frameCount);
        return backend_->graphics().readPixels();
    }

    std::string picture_;
};

TEST_F(WipeGoldenTest, EachTypeMidWayMatchesItsStoredImage) {
    struct Case {
        const char* name;
        WipeKind type;
        int frames;  // after the change was asked for; 16 ≈ 0.25 s, 46 ≈ 0.75 s
    };
    // Type 0 leaves as type 1 does, so its second half has no image of its own.
    const Case cases[] = {{"fx_wipe0_in", WipeKind::FromLeft, 16},
                          {"fx_wipe1_in", WipeKind::FromRight, 16},
                          {"fx_wipe1_out", WipeKind::FromRight, 46},
                          {"fx_wipe2_in", WipeKind::FromBottom, 16},
                          {"fx_wipe2_out", WipeKind::FromBottom, 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::expectGolden(*backend_, capture(c.type, c.frames), c.name, path(std::string(c.name) + ".png"));
        director().reset();
        director().setBackend(backend_);
    }
}

}  // namespace
}  // namespace fx_test
