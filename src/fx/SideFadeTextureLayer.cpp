/*
 * The shared `initWithFile` does the whole setup; when it fails, the half-built layer is dropped
 * and null returned.
 */
#include "fx/SideFadeTextureLayer.h"

engine::RefPtr<SideFadeTextureLayer> SideFadeTextureLayer::create(const std::string& picture, float edgeWidth,
                                                                  int side) {
    engine::RefPtr<SideFadeTextureLayer> layer(new SideFadeTextureLayer());
    return layer->initWithFile(picture, edgeWidth, side) ? layer : nullptr;
}
