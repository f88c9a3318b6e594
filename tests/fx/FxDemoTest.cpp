// The presentation demo: its options, where the wipe screenshots go, and a short headless run.

#include <gtest/gtest.h>

#include <string>

#include "demos/FxDemo.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "support/ImageCompare.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace fx_test {
namespace {

// The suffix goes before the extension. In the second path the only dot belongs to the folder, so
// the name counts as having no extension and gets .png appended.
TEST(FxDemo, WipeScreenshotsSitBesideTheMainOne) {
    EXPECT_EQ(demos::fxDemoWipeShot("out/fx.png", 2), "out/fx_wipe2.png");
    EXPECT_EQ(demos::fxDemoWipeShot("out.d/fx", 0), "out.d/fx_wipe0.png");
}

TEST(FxDemo, HeadlessRunWritesTheSceneAndOneShotPerWipe) {
    const test::TempDir dir;
    host::LaunchOptions options;
    options.headless = true;
    options.frames = 20;
    options.screenshot = dir.file("fx.png");
    ASSERT_EQ(demos::runFxDemo(options), 0);

    // This back end only decodes the written files, so its own size of 16 x 16 does not matter.
    auto backend = engine::createHeadlessBackend({16, 16});
    ASSERT_TRUE(backend);
    // The lambda returns a value, so it cannot use ASSERT; a file that fails to load is reported
    // with its name and the test goes on with the image as it is.
    auto load = [&backend](const std::string& file) {
        engine::Image image;
        EXPECT_TRUE(test::loadImage(*backend, file, image)) << file;
        return image;
    };
    const engine::Image scene = load(options.screenshot);
    EXPECT_EQ(scene.width, 1280);
    EXPECT_EQ(scene.height, 720);
    for (int type = 0; type < 3; ++type) {
        const engine::Image wipe = load(demos::fxDemoWipeShot(options.screenshot, type));
        const render_test::ImageDifference d = render_test::compareImages(wipe, scene, 16);
        ASSERT_TRUE(d.sameSize) << type;
        // A quarter of the screen is 230400 pixels.
        EXPECT_GT(d.differingPixels, 1280 * 720 / 4) << "the wipe covers much of the screen, type " << type;
    }
}

}  // namespace
}  // namespace fx_test
