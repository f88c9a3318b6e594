/*
 * Draws one quad several times, once for the sprite itself and once for each extra effect. draw
 * builds the quad, asks onScreen whether it can be seen, then queues the passes in the order that
 * addEffect keeps.
 */
#include "fx/EffectSprite.h"

#include <algorithm>

#include "engine/Director.h"

using engine::RefPtr;

RefPtr<EffectSprite> EffectSprite::create(const std::string& picture) {
    RefPtr<EffectSprite> sprite(new EffectSprite());
    return sprite->initWithFile(picture) ? sprite : nullptr;
}

RefPtr<EffectSprite> EffectSprite::create(const std::string& picture, const engine::Rect& rect) {
    RefPtr<EffectSprite> sprite(new EffectSprite());
    return sprite->initWithFile(picture, rect) ? sprite : nullptr;
}

void EffectSprite::setEffect(Effect* effect) {
    // Also covers clearing when nothing is set, as both sides are then null.
    if (effect == defaultEffect.get()) return;
    if (effect) effect->setTarget(this);
    defaultEffect = effect;
    if (effect) effect->setOpacity(getOpacity());
}

void EffectSprite::addEffect(Effect* effect, int order) {
    if (!effect) return;
    effect->setTarget(this);
    effects.push_back({order, effect});
    // A stable sort keeps effects of equal order in the order they were added. draw needs the list
    // sorted to split it at order 0.
    std::stable_sort(effects.begin(), effects.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

void EffectSprite::setOpacity(uint8_t opacity) {
    Sprite::setOpacity(opacity);
    if (defaultEffect) defaultEffect->setOpacity(opacity);
}

void EffectSprite::queue(engine::Renderer& renderer, const engine::Quad& quad, const Effect* effect) const {
    // An effect without a bound program falls back to the sprite's own.
    const engine::Effect state = effect && effect->programState ? *effect->programState : getEffect();
    renderer.addQuad(getGlobalZOrder(), texture_.get(), blend_, quad, state);
}

bool EffectSprite::onScreen(const engine::Quad& quad, const engine::AffineTransform& nodeToWorld) {
    if (hasLastTransform_ && nodeToWorld == lastTransform_ && contentSize_ == lastSize_) return onScreen_;
    hasLastTransform_ = true;
    lastTransform_ = nodeToWorld;
    lastSize_ = contentSize_;
    // Tests the upright box around the four corners: one spanning x -50 to -1 is skipped, one
    // reaching 0 still counts. The box of a rotated quad may touch the window when the quad does
    // not, which costs only a needless draw.
    float x0 = quad.pos[0].x, x1 = x0, y0 = quad.pos[0].y, y1 = y0;
    for (const engine::Vec2& p : quad.pos) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    onScreen_ = x1 >= 0.f && y1 >= 0.f && x0 <= window.width && y0 <= window.height;
    return onScreen_;
}

void EffectSprite::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld, uint32_t) {
    if (contentSize_.width <= 0.f || contentSize_.height <= 0.f || displayedOpacity_ == 0) return;
    const engine::Quad quad = buildQuad(nodeToWorld);
    if (!onScreen(quad, nodeToWorld)) return;
    // With orders -2, -1, 0 and 3, the first two go under the sprite and the others over it.
    auto firstOver =
        std::find_if(effects.begin(), effects.end(), [](const Entry& e) { return e.order >= 0; });
    for (auto it = effects.begin(); it != firstOver; ++it) queue(renderer, quad, it->effect.get());
    queue(renderer, quad, defaultEffect.get());
    for (auto it = firstOver; it != effects.end(); ++it) queue(renderer, quad, it->effect.get());
}
