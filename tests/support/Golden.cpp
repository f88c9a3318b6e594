/*
 * Reads the stored picture back from disk, has compareImages count the pixels that are off, and
 * fails the test past a limit.
 */
#include "support/Golden.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ImageCompare.h"
#include "support/TestImages.h"

namespace test {

void expectGolden(engine::Backend& backend, const engine::Image& actual, const std::string& name,
                  const std::string& keepAs) {
    const std::string golden = std::string(TAIKO_TEST_DATA "/golden/") + name + ".png";
    // An update run goes on to load and compare what it just wrote.
    if (std::getenv("TAIKO_UPDATE_GOLDEN")) ASSERT_TRUE(backend.encodePng(actual, golden));
    engine::Image expected;
    ASSERT_TRUE(loadImage(backend, golden, expected)) << "missing " << golden;
    const render_test::ImageDifference d = render_test::compareImages(actual, expected, 8);
    ASSERT_TRUE(d.sameSize) << name;
    // Integer division: 1280 x 720 gives 921600 / 500 = 1843, so 1843 differing pixels pass and
    // 1844 fail.
    if (d.differingPixels > actual.width * actual.height / 500) {
        backend.encodePng(actual, keepAs);
        ADD_FAILURE() << name << ": " << d.differingPixels << " pixels differ, up to " << d.maxChannelDelta
                      << "; this run's picture: " << keepAs;
    }
}

}  // namespace test
