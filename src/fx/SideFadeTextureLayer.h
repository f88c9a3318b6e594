#pragma once
// The wipe layer that uncovers its picture across the window: side 1 from the right edge,
// side 0 from the left edge.

#include "fx/FadeTextureLayer.h"

class SideFadeTextureLayer : public FadeTextureLayer {
  public:
    /// Empty when `picture` does not load.
    static engine::RefPtr<SideFadeTextureLayer> create(const std::string& picture, float edgeWidth, int side);

  protected:
    SideFadeTextureLayer() : FadeTextureLayer(false) {}
};
