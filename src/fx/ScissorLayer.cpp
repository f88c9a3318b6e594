/*
 * Clips by placing two renderer callbacks around the drawing of the layer and its children:
 * `before` narrows the scissor rectangle and `after` puts back what it found. Both share
 * `wasClipping` and `savedClip`, so they must run as a pair. The rectangle is worked out in
 * `before`, from the layer's position and scales at that moment.
 */
#include "fx/ScissorLayer.h"

#include "engine/ClippingRectangleNode.h"

using engine::Rect;
using engine::RefPtr;

RefPtr<ScissorLayer> ScissorLayer::create(const Rect& rect) {
    RefPtr<ScissorLayer> layer(new ScissorLayer());
    return layer->initWithSize(rect) ? layer : nullptr;
}

bool ScissorLayer::initWithSize(const Rect& rect) {
    if (!Layer::init()) return false;
    setViewRect(rect);
    return true;
}

void ScissorLayer::setViewRect(const Rect& rect) {
    viewRect = rect;
    setContentSize(rect.size);
}

Rect ScissorLayer::getViewRect() const {
    engine::Vec2 origin = convertToWorldSpace({0.f, 0.f});
    float sx = 1.f, sy = 1.f;
    // Only scales are multiplied, up to the root; rotation does not turn the rectangle. A layer at
    // 0.5 inside a parent at 2 gets 1.
    for (const Node* node = this; node; node = node->getParent()) {
        sx *= node->getScaleX();
        sy *= node->getScaleY();
    }
    // A mirrored layer starts its rectangle at the other end.
    if (sx < 0.f) {
        // With origin 300, scale -2 and width 100 the origin moves to 100 and the scale becomes 2,
        // so the width passed on stays positive.
        origin.x += sx * viewRect.size.width;
        sx = -sx;
    }
    if (sy < 0.f) {
        origin.y += sy * viewRect.size.height;
        sy = -sy;
    }
    return {origin.x + sx * viewRect.origin.x, origin.y + sy * viewRect.origin.y, sx * viewRect.size.width,
            sy * viewRect.size.height};
}

void ScissorLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
                         uint32_t parentFlags) {
    if (!isVisible()) return;
    // The callbacks hold a bare `this`, so the layer must still exist when the renderer runs them.
    renderer.addCustom(getGlobalZOrder(),
                       [this](engine::Renderer& r, engine::GraphicsDevice&) { before(r); });
    Layer::visit(renderer, parentToWorld, parentFlags);
    renderer.addCustom(getGlobalZOrder(), [this](engine::Renderer& r, engine::GraphicsDevice&) { after(r); });
}

void ScissorLayer::before(engine::Renderer& renderer) {
    wasClipping = false;
    const Rect view = getViewRect();
    if (renderer.isScissorEnabled()) {
        wasClipping = true;
        savedClip = renderer.getScissorRect();
        const Rect overlap = engine::intersectRects(view, savedClip);
        if (overlap.size.width > 0.f && overlap.size.height > 0.f) renderer.setScissorRect(overlap);
    } else {
        renderer.setScissorEnabled(true);
        renderer.setScissorRect(view);
    }
}

void ScissorLayer::after(engine::Renderer& renderer) {
    if (wasClipping)
        renderer.setScissorRect(savedClip);
    else
        renderer.setScissorEnabled(false);
}
