#pragma once
// Pictures for the drawing tests: made in code, or read back from a file through a back end's
// decoder (screenshots, stored golden images, generated theme art).

#include <string>

#include "engine/Backend.h"
#include "engine/GraphicsDevice.h"

namespace test {

/// A picture of `width` x `height` pixels in one colour.
engine::Image solidImage(int width, int height, engine::Color4B color);

/// The pixel at world point (`x`, `y`) of a frame read back from the renderer: y counts up from
/// the bottom row.
engine::Color4B pixelAt(const engine::Image& image, int x, int y);

/// Reads and decodes the picture file at `path`; false when it is missing, empty or not a picture.
bool loadImage(engine::Backend& backend, const std::string& path, engine::Image& out);

}  // namespace test
