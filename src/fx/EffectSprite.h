#pragma once
// A sprite drawn with effects: one default effect the sprite itself is drawn with, and any number
// of extra passes of the same quad, those with a negative order under the sprite and the others
// over it. Effects are retained until the sprite is destroyed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "fx/Effect.h"

class EffectSprite : public engine::Sprite {
  public:
    /// Empty when the picture does not load.
    static engine::RefPtr<EffectSprite> create(const std::string& picture);
    static engine::RefPtr<EffectSprite> create(const std::string& picture, const engine::Rect& rect);

    /// Draws the sprite itself with `effect` (empty for none), which gets the sprite's opacity.
    void setEffect(Effect* effect);
    /// Adds a pass of `effect`; passes are kept sorted by `order`, lowest first.
    void addEffect(Effect* effect, int order);
    /// Sets the opacity and hands it to the default effect.
    void setOpacity(uint8_t opacity) override;

    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld,
              uint32_t flags) override;

    struct Entry {
        int32_t order = 0;
        engine::RefPtr<Effect> effect;
    };
    std::vector<Entry> effects;
    engine::RefPtr<Effect> defaultEffect;

  protected:
    EffectSprite() = default;

    engine::AffineTransform lastTransform_;
    engine::Size lastSize_;
    bool hasLastTransform_ = false;
    bool onScreen_ = true;

  private:
    // Whether the quad meets the window; worked out again only when the transform or size changed.
    bool onScreen(const engine::Quad& quad, const engine::AffineTransform& nodeToWorld);
    void queue(engine::Renderer& renderer, const engine::Quad& quad, const Effect* effect) const;
};
