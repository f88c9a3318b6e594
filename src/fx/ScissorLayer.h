#pragma once
// A layer that clips its children to a rectangle of its own space. Inside another clip it clips
// to the overlap of both; when they do not overlap, the enclosing clip stays in force.

#include "engine/Layer.h"
#include "engine/Renderer.h"

class ScissorLayer : public engine::Layer {
  public:
    /// A layer clipping to `rect` (layer coordinates); its content size is the rectangle's size.
    static engine::RefPtr<ScissorLayer> create(const engine::Rect& rect);
    bool initWithSize(const engine::Rect& rect);
    /// Clips to `rect` from now on; the content size follows the rectangle's size.
    void setViewRect(const engine::Rect& rect);
    /// The clip rectangle in window coordinates: the layer's origin there plus `viewRect` times
    /// the product of the scales of the layer and its ancestors.
    engine::Rect getViewRect() const;

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
               uint32_t parentFlags) override;

    engine::Rect viewRect;
    bool wasClipping = false;
    engine::Rect savedClip;

  protected:
    ScissorLayer() = default;

  private:
    void before(engine::Renderer& renderer);
    void after(engine::Renderer& renderer);
};
