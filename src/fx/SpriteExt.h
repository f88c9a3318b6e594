#pragma once
// The game's plain sprite class; it behaves exactly as the engine's sprite.

#include <string>

#include "engine/Sprite.h"

class SpriteExt : public engine::Sprite {
  public:
    static engine::RefPtr<SpriteExt> create();
    /// Empty when the picture does not load.
    static engine::RefPtr<SpriteExt> create(const std::string& path);
    static engine::RefPtr<SpriteExt> create(const std::string& path, const engine::Rect& rect);
    static engine::RefPtr<SpriteExt> createWithTexture(engine::Texture2D* texture);
    static engine::RefPtr<SpriteExt> createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                                       bool rotated);
    /// Empty for a frame without texture.
    static engine::RefPtr<SpriteExt> createWithSpriteFrame(const engine::SpriteFrame& frame);
    /// The cached texture registered under `name` (see `TextureCache::addImage`), whole.
    static engine::RefPtr<SpriteExt> createWithSpriteFrameName(const std::string& name);

  protected:
    SpriteExt() = default;
};
