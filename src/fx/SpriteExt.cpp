/*
 * Each factory constructs an empty sprite, runs the matching base initialiser and returns null
 * when that fails. The versions taking a texture, a frame or a cache name all end in the one with
 * rectangle and rotation, so a missing texture is handled in one way.
 */
#include "fx/SpriteExt.h"

#include "engine/TextureCache.h"

using engine::RefPtr;

RefPtr<SpriteExt> SpriteExt::create() {
    RefPtr<SpriteExt> s(new SpriteExt());
    return s->init() ? s : nullptr;
}

RefPtr<SpriteExt> SpriteExt::create(const std::string& path) {
    RefPtr<SpriteExt> s(new SpriteExt());
    return s->initWithFile(path) ? s : nullptr;
}

RefPtr<SpriteExt> SpriteExt::create(const std::string& path, const engine::Rect& rect) {
    RefPtr<SpriteExt> s(new SpriteExt());
    return s->initWithFile(path, rect) ? s : nullptr;
}

RefPtr<SpriteExt> SpriteExt::createWithTexture(engine::Texture2D* texture) {
    // Must come before the size is read through the pointer.
    if (!texture) return nullptr;
    const engine::Size size = texture->getContentSize();
    return createWithTexture(texture, {0.f, 0.f, size.width, size.height}, false);
}

RefPtr<SpriteExt> SpriteExt::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                               bool rotated) {
    if (!texture) return nullptr;
    RefPtr<SpriteExt> s(new SpriteExt());
    return s->initWithTexture(texture, rect, rotated) ? s : nullptr;
}

RefPtr<SpriteExt> SpriteExt::createWithSpriteFrame(const engine::SpriteFrame& frame) {
    return createWithTexture(frame.texture.get(), frame.rect, frame.rotated);
}

RefPtr<SpriteExt> SpriteExt::createWithSpriteFrameName(const std::string& name) {
    // An empty lookup result passes on a null pointer, which the called overload answers with
    // null.
    return createWithTexture(engine::TextureCache::getInstance().getTextureForKey(name).get());
}
