#pragma once
// A layer filled with one colour (its opacity is the colour's alpha), e.g. a dimming overlay or the
// black of a fade.

#include "engine/GraphicsDevice.h"
#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    /// Transparent black over the visible size.
    static RefPtr<LayerColor> create();
    /// `color` over the visible size.
    static RefPtr<LayerColor> create(const Color4B& color);
    /// `color` over `width` x `height` design units.
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);

    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

  protected:
    LayerColor() = default;

  private:
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
