/*
 * Creates nodes that hold one texture for their children; a failed load arrives as a null texture
 * and gives null, and the capacity is ignored.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/TextureCache.h"

namespace engine {

RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& file, size_t capacity) {
    return createWithTexture(TextureCache::getInstance().addImage(file).get(), capacity);
}

RefPtr<SpriteBatchNode> SpriteBatchNode::createWithTexture(Texture2D* texture, size_t) {
    if (!texture) return nullptr;
    RefPtr<SpriteBatchNode> node(new SpriteBatchNode());
    node->texture_ = texture;
    return node->init() ? node : nullptr;
}

}  // namespace engine
