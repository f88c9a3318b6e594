/*
 * Keeps a texture and a rectangle of it, and builds one quad from them at each draw. The factories
 * lead to initWithTexture(), which stores the texture and lets setTextureRect() make the
 * rectangle's size the content size. The setters only store state; draw() skips what cannot be
 * seen, and buildQuad() combines the state with the node's transform. Corner positions come from
 * the content size, texture coordinates from the rectangle.
 */
#include "engine/Sprite.h"

#include <utility>

#include "engine/TextureCache.h"

namespace engine {

namespace {

// Without a texture the rectangle is empty, so after `setTexture(nullptr)` the content size is
// zero and draw() queues nothing until a rectangle is set.
Rect fullRect(const Texture2D* texture) {
    return texture ? Rect(0.f, 0.f, texture->getContentSize().width, texture->getContentSize().height)
                   : Rect();
}

}  // namespace

Sprite::Sprite() {
    anchorPoint_ = {0.5f, 0.5f};
}

RefPtr<Sprite> Sprite::create() {
    RefPtr<Sprite> s(new Sprite());
    return s->init() ? s : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    RefPtr<Sprite> s(new Sprite());
    return s->initWithFile(file) ? s : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    RefPtr<Sprite> s(new Sprite());
    return s->initWithFile(file, rect) ? s : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    RefPtr<Sprite> s(new Sprite());
    return s->initWithTexture(texture, fullRect(texture), false) ? s : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    RefPtr<Sprite> s(new Sprite());
    return s->initWithTexture(texture, rect, rotated) ? s : nullptr;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(const SpriteFrame& frame) {
    return createWithTexture(frame.texture.get(), frame.rect, frame.rotated);
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithFile(const std::string& file) {
    RefPtr<Texture2D> texture = TextureCache::getInstance().addImage(file);
    return texture && initWithTexture(texture, fullRect(texture), false);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    RefPtr<Texture2D> texture = TextureCache::getInstance().addImage(file);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    // Set before the virtual setTextureRect(), so an override already sees the new texture.
    texture_ = texture;
    setTextureRect(rect, rotated);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    setTextureRect(fullRect(texture), false);
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance().addImage(file).get());
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    rect_ = rect;
    rotated_ = rotated;
    // Overwrites a content size set earlier. One set afterwards stretches the picture, as the
    // texture coordinates still follow `rect_`.
    setContentSize(rect.size);
}

Quad Sprite::buildQuad(const AffineTransform& nodeToWorld) const {
    Quad q;
    q.setCorners(nodeToWorld, {0.f, 0.f, contentSize_.width, contentSize_.height});

    Vec2 bl, br, tr, tl;
    if (texture_) {
        const float tw = texture_->getContentSize().width;
        const float th = texture_->getContentSize().height;
        const float u0 = rect_.getMinX() / tw;
        const float v0 = rect_.getMinY() / th;
        if (!rotated_) {
            const float u1 = (rect_.getMinX() + rect_.size.width) / tw;
            const float v1 = (rect_.getMinY() + rect_.size.height) / th;
            // Picture y runs down, node y up, so the bottom corners take the larger v. In a 256 by
            // 256 texture, a rectangle at (64, 0) of 32 by 32 gives u 0.25 to 0.375 and v 0.125 at
            // the bottom, 0 at the top.
            bl = {u0, v1}, br = {u1, v1}, tr = {u1, v0}, tl = {u0, v0};
        } else {
            // Width and height trade places: a 40 by 20 part covers 20 pixels across and 40 down.
            // Stored clockwise, the sprite's bottom left lies at the top left of that area, and
            // the other corners follow round.
            const float u1 = (rect_.getMinX() + rect_.size.height) / tw;
            const float v1 = (rect_.getMinY() + rect_.size.width) / th;
            bl = {u0, v0}, br = {u0, v1}, tr = {u1, v1}, tl = {u1, v0};
        }
    }
    // Flips swap texture coordinates after the rotation is undone, so they act on the upright
    // picture, and corner colours stay at their corners.
    if (flippedX_) std::swap(bl, br), std::swap(tl, tr);
    if (flippedY_) std::swap(bl, tl), std::swap(br, tr);
    // Bottom left, bottom right, top right, top left: the order of `Corner`, by which the loop
    // below takes the colours.
    q.uv[0] = bl, q.uv[1] = br, q.uv[2] = tr, q.uv[3] = tl;

    for (int i = 0; i < 4; ++i)
        q.color[i] = vertexColor(corners_[i], displayedColor_, displayedOpacity_, blend_);
    return q;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t) {
    if (contentSize_.width <= 0.f || contentSize_.height <= 0.f || displayedOpacity_ == 0) return;
    renderer.addQuad(getGlobalZOrder(), texture_.get(), blend_, buildQuad(nodeToWorld), effect_);
}

}  // namespace engine
