/*
 * Differs from the side wipe only in the axis its constructor passes on; a failed `initWithFile`
 * gives null.
 */
#include "fx/UpdownFadeTextureLayer.h"

engine::RefPtr<UpdownFadeTextureLayer> UpdownFadeTextureLayer::create(const std::string& picture,
                                                                      float edgeWidth, int side) {
    engine::RefPtr<UpdownFadeTextureLayer> layer(new UpdownFadeTextureLayer());
    return layer->initWithFile(picture, edgeWidth, side) ? layer : nullptr;
}
