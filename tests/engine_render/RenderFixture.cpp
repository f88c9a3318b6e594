/*
 * Gives each test its own headless back end and turns a node tree into pixels. Drawing has two
 * stages: visiting the tree queues commands in the renderer, and rendering then sends them to the
 * device between the start and end of a frame. The helpers build and compare the colours that
 * tests probe.
 */
#include "RenderFixture.h"

#include <cstdlib>

#include "engine/TextureCache.h"

namespace render_test {

using namespace engine;

void RenderFixture::SetUp() {
    backend_ = createHeadlessBackend({float(kWidth), float(kHeight)});
    ASSERT_TRUE(backend_);
    // Keeps x and maps y to 200 - y, so world y 0 is the bottom edge of the output.
    renderer_.setProjection({1.f, 0.f, 0.f, -1.f, 0.f, float(kHeight)});
}

void RenderFixture::TearDown() {
    // The cache is shared by all tests, so it is emptied while the back end still exists.
    TextureCache::getInstance().removeAllTextures();
    backend_.reset();
}

Image RenderFixture::drawFrame(Node& root, Color4B clear) {
    GraphicsDevice& device = backend_->graphics();
    // Drops the commands of the previous frame, which would otherwise be drawn again.
    renderer_.clear();
    root.visit(renderer_, AffineTransform::identity(), 0);
    device.beginFrame(clear);
    renderer_.render(device);
    device.endFrame();
    return device.readPixels();
}

Image quadrantImage() {
    Image image = solidImage(16, 16, {});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            Color4B c = y < 8 ? (x < 8 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255})
                              : (x < 8 ? Color4B{0, 0, 255, 255} : Color4B{255, 255, 255, 255});
            uint8_t* p = image.pixels.data() + (size_t(y) * 16 + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return image;
}

::testing::AssertionResult colorNear(const Color4B& a, const Color4B& e, int tolerance) {
    // A difference equal to the tolerance passes, so 0 demands an exact match.
    auto off = [&](int x, int y) { return std::abs(x - y) > tolerance; };
    if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a))
        return ::testing::AssertionFailure()
               << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << "," << int(a.a)
               << ") expected (" << int(e.r) << "," << int(e.g) << "," << int(e.b) << "," << int(e.a)
               << ") within " << tolerance;
    return ::testing::AssertionSuccess();
}

}  // namespace render_test
