#pragma once
// The wipe layer that uncovers its picture up or down the window: side 1 from the top edge,
// side 0 from the bottom edge.

#include "fx/FadeTextureLayer.h"

class UpdownFadeTextureLayer : public FadeTextureLayer {
  public:
    /// Empty when `picture` does not load.
    static engine::RefPtr<UpdownFadeTextureLayer> create(const std::string& picture, float edgeWidth,
                                                         int side);

  protected:
    UpdownFadeTextureLayer() : FadeTextureLayer(true) {}
};
