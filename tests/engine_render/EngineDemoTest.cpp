/*
 * Runs the demo headlessly and compares its last picture with a stored one, after first testing
 * the comparison on small images with known differences. The screenshot travels through a file in
 * a temporary folder, so saving and loading are covered as well as drawing. Both pictures are
 * loaded the same way before they are compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "demos/EngineDemo.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "support/ImageCompare.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace render_test {
namespace {

using namespace engine;
const char* kGolden = TAIKO_TEST_DATA "/golden/engine_demo.png";

TEST(ImageCompare, CountsPixelsBeyondTheTolerance) {
    const Image base = solidImage(4, 4, {100, 100, 100, 255});
    Image near = base, far = base;
    near.pixels[0] = 110;         // 10 off: within 12
    // Index 4 * 5 + 2 is the blue byte of pixel 5 (x 1, y 1).
    far.pixels[4 * 5 + 2] = 200;  // one pixel 100 off
    far.pixels[4 * 9 + 3] = 0;    // another, in alpha
    struct Case {
        const Image& actual;
        bool sameSize;
        int differing, maxDelta;
    };
    const Image other = solidImage(4, 5, {100, 100, 100, 255});
    // The largest delta also counts differences within the tolerance: `near` gives 0 differing
    // pixels but a delta of 10. Images of different size report 0 for both.
    const Case cases[] = {{base, true, 0, 0}, {near, true, 0, 10}, {far, true, 2, 255}, {other, false, 0, 0}};
    for (const Case& c : cases) {
        ImageDifference d = compareImages(c.actual, base, 12);
        EXPECT_EQ(d.sameSize, c.sameSize);
        EXPECT_EQ(d.differingPixels, c.differing);
        EXPECT_EQ(d.maxChannelDelta, c.maxDelta);
    }
}

TEST(EngineDemo, HeadlessScreenshotMatchesTheGoldenImage) {
    const test::TempDir folder;
    const std::string shot = folder.file("engine_demo.png");
    host::LaunchOptions options;
    options.headless = true;
    options.frames = 120;
    options.screenshot = shot;
    ASSERT_EQ(demos::runEngineDemo(options), 0);

    auto backend = createHeadlessBackend({16, 16});
    ASSERT_TRUE(backend);
    Image actual, golden;
    ASSERT_TRUE(test::loadImage(*backend, shot, actual));
    ASSERT_TRUE(test::loadImage(*backend, kGolden, golden)) << "missing " << kGolden;
    const ImageDifference d = compareImages(actual, golden, 24);
    // Has to stop the test: with different sizes the count stays 0 and the check below would pass.
    ASSERT_TRUE(d.sameSize) << actual.width << "x" << actual.height;
    // Up to 0.5 % of the pixels may differ (glyph rasterisation across library versions).
    EXPECT_LE(d.differingPixels, actual.width * actual.height / 200);
}

}  // namespace
}  // namespace render_test
