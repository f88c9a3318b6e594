/*
 * Makes a node into a full-screen container, reading the director's visible size just once, when
 * `init()` runs.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer::Layer() = default;

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> layer(new Layer);
    return layer->init() ? layer : nullptr;
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.f, 0.f});
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace engine
