#pragma once
// Clips its children to a rectangle of its own space through the renderer's scissor. Nested
// clipping nodes clip to the intersection of their rectangles. The clip applies to commands of
// the node's own global z order; a child with another global z is sorted outside it.

#include "engine/Node.h"

namespace engine {

class ClippingRectangleNode : public Node {
  public:
    static RefPtr<ClippingRectangleNode> create();
    /// Clips to `region`, in the node's space.
    static RefPtr<ClippingRectangleNode> create(const Rect& region);

    void setClippingRegion(const Rect& region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint32_t parentFlags) override;

  protected:
    ClippingRectangleNode() = default;

  private:
    Rect region_;
    bool enabled_ = true;
    // Set while the frame is queued and drawn.
    Rect clipWorld_;
    bool savedEnabled_ = false;
    Rect savedRect_;
};

/// The overlap of two rectangles (empty, with zero size, when they do not meet).
Rect intersectRects(const Rect& a, const Rect& b);

}  // namespace engine
