#pragma once
// Compares a rendered frame with a stored one, allowing small differences (anti-aliasing, font
// hinting) per channel.

#include <string>

#include "engine/GraphicsDevice.h"

namespace render_test {

struct ImageDifference {
    bool sameSize = false;
    int differingPixels = 0;  ///< pixels with some channel off by more than the tolerance
    int maxChannelDelta = 0;
};

ImageDifference compareImages(const engine::Image& actual, const engine::Image& expected,
                              int channelTolerance);

}  // namespace render_test
