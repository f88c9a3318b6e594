#pragma once
// Common part of the two wipe layers: a picture stretched over the window that is uncovered in
// place from one window edge, with a soft edge (a gradient strip of the picture) at its front.
// The progress arrives through `setUserData` as a pointer to a float 0..1.

#include <cstdint>
#include <string>

#include "engine/Layer.h"
#include "fx/SpriteExt.h"

class FadeTextureLayer : public engine::Layer {
  public:
    /// Sets up the two sprites of `picture` at the edge given by `side`; false when the picture
    /// does not load. `edgeWidth` is the soft edge's width in picture pixels.
    bool initWithFile(const std::string& picture, float edgeWidth, int side);
    /// Moves the wipe to the other edge (see the subclasses for the meaning of `side`).
    void changeType(int side);
    /// `data` points to the progress (float, 0 hides the wipe, 1 ÷ 1.05 and above covers all).
    void setUserData(void* data) override;

    engine::RefPtr<SpriteExt> body;
    engine::RefPtr<SpriteExt> edge;
    /// Window size ÷ picture size.
    engine::Size fillScale;
    float edgeWidth = 0.f;
    int32_t side = 0;

  protected:
    explicit FadeTextureLayer(bool vertical) : vertical_(vertical) {}

  private:
    void place();
    // Shows picture pixels [from, to) along the wipe axis, counted from the window's low edge
    // (left or bottom), with the sprite's anchored edge at `at` window units along the axis.
    void showSpan(SpriteExt& sprite, float from, float to, float at);

    bool vertical_;
};
