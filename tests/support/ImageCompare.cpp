/*
 * Judges each four-byte pixel by its worst channel, so one that is off in several channels counts
 * once.
 */
#include "support/ImageCompare.h"

#include <algorithm>
#include <cstdlib>

namespace render_test {

ImageDifference compareImages(const engine::Image& a, const engine::Image& e, int tolerance) {
    ImageDifference d;
    d.sameSize = a.width == e.width && a.height == e.height && a.pixels.size() == e.pixels.size();
    // The counts stay 0 here, so callers must check sameSize first.
    if (!d.sameSize) return d;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(a.pixels[i + c]) - int(e.pixels[i + c])));
        d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
        // With tolerance 8, a delta of 8 passes and 9 counts.
        d.differingPixels += worst > tolerance;
    }
    return d;
}

}  // namespace render_test
