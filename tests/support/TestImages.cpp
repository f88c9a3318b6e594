/*
 * Builds, samples and loads RGBA pictures stored as four bytes per pixel, row after row.
 */
#include "support/TestImages.h"

#include <cstdint>
#include <vector>

#include "support/TempDir.h"

namespace test {

engine::Image solidImage(int width, int height, engine::Color4B color) {
    engine::Image image{width, height, {}};
    image.pixels.reserve(size_t(width) * height * 4);
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
    return image;
}

engine::Color4B pixelAt(const engine::Image& image, int x, int y) {
    // Row 0 of the data is the top one, so y is flipped: in a picture 4 high, y 0 reads row 3 and
    // y 3 reads row 0.
    const uint8_t* p = image.pixels.data() + (size_t(image.height - 1 - y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool loadImage(engine::Backend& backend, const std::string& path, engine::Image& out) {
    const std::string bytes = readFile(path);
    return !bytes.empty() && backend.decodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()), out);
}

}  // namespace test
