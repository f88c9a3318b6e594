#include "engine/ClippingRectangleNode.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

Rect intersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

RefPtr<ClippingRectangleNode> ClippingRectangleNode::create() {
    return create(Rect());
}

RefPtr<ClippingRectangleNode> ClippingRectangleNode::create(const Rect& region) {
    RefPtr<ClippingRectangleNode> node(new ClippingRectangleNode());
    if (!node->init()) return nullptr;
    node->region_ = region;
    return node;
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                                  uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!enabled_) {
        Node::visit(renderer, parentToWorld, parentFlags);
        return;
    }
    clipWorld_ = (parentToWorld * getNodeToParentTransform()).applyToRect(region_);
    // The scissor in force when the children start is restored after them, so clipping nests. The
    // commands capture only the node, which the scene holds until the frame is drawn, so queuing
    // them allocates nothing.
    renderer.addCustom(getGlobalZOrder(), [this](Renderer& r, GraphicsDevice&) {
        savedEnabled_ = r.isScissorEnabled();
        savedRect_ = r.getScissorRect();
        r.setScissorRect(savedEnabled_ ? intersectRects(clipWorld_, savedRect_) : clipWorld_);
        r.setScissorEnabled(true);
    });
    Node::visit(renderer, parentToWorld, parentFlags);
    renderer.addCustom(getGlobalZOrder(), [this](Renderer& r, GraphicsDevice&) {
        if (savedEnabled_)
            r.setScissorRect(savedRect_);
        else
            r.setScissorEnabled(false);
    });
}

}  // namespace engine
