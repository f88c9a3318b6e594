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
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t) {
    if (displayedOpacity_ == 0 || contentSize_.width <= 0.f || contentSize_.height <= 0.f) return;
    Quad q;
    const float w = contentSize_.width;
    const float h = contentSize_.height;
    q.pos[0] = nodeToWorld.apply({0.f, 0.f});
    q.pos[1] = nodeToWorld.apply({w, 0.f});
    q.pos[2] = nodeToWorld.apply({w, h});
    q.pos[3] = nodeToWorld.apply({0.f, h});
    const Color4B c{displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};
    for (auto& corner : q.color) corner = c;
    renderer.addQuad(getGlobalZOrder(), nullptr, blend_, q);
}

}  // namespace engine
