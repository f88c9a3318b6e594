#include "engine/ClippingRectangleNode.h"

#include <algorithm>
#include <memory>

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
    const Rect world = (parentToWorld * getNodeToParentTransform()).applyToRect(region_);
    // The scissor in force when the children start is restored after them, so clipping nests.
    struct Saved {
        bool enabled = false;
        Rect rect;
    };
    auto saved = std::make_shared<Saved>();
    renderer.addCustom(getGlobalZOrder(), [world, saved](Renderer& r, GraphicsDevice&) {
        saved->enabled = r.isScissorEnabled();
        saved->rect = r.getScissorRect();
        r.setScissorRect(saved->enabled ? intersectRects(world, saved->rect) : world);
        r.setScissorEnabled(true);
    });
    Node::visit(renderer, parentToWorld, parentFlags);
    renderer.addCustom(getGlobalZOrder(), [saved](Renderer& r, GraphicsDevice&) {
        if (saved->enabled)
            r.setScissorRect(saved->rect);
        else
            r.setScissorEnabled(false);
    });
}

}  // namespace engine
