/*
 * Fills its content size with one untextured quad. The fill colour is stored as the node's own
 * colour and opacity, so changing those later recolours or fades the layer.
 */
#include "engine/LayerColor.h"

#include "engine/Renderer.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create() {
    return create(Color4B{0, 0, 0, 0});
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    RefPtr<LayerColor> layer(new LayerColor());
    return layer->initWithColor(color) ? layer : nullptr;
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    RefPtr<LayerColor> layer(new LayerColor());
    return layer->initWithColor(color, width, height) ? layer : nullptr;
}

bool LayerColor::initWithColor(const Color4B& color) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!initWithColor(color)) return false;
    // Must follow the call above, because `Layer::init()` sets the content size to the visible
    // size and would overwrite this one.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t) {
    if (displayedOpacity_ == 0 || contentSize_.width <= 0.f || contentSize_.height <= 0.f) return;
    Quad q;
    q.setCorners(nodeToWorld, {0.f, 0.f, contentSize_.width, contentSize_.height});
    // White is the base, so the result comes from the node's displayed colour and opacity alone.
    q.setColor(vertexColor({255, 255, 255, 255}, displayedColor_, displayedOpacity_, blend_));
    renderer.addQuad(getGlobalZOrder(), nullptr, blend_, q);
}

}  // namespace engine
