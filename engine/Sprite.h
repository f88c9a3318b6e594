#pragma once
// A textured rectangle: a texture and a rectangle of it, optionally stored rotated in the picture,
// flipped, tinted per corner, with a blend mode and an optional effect program.

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {

/// A texture and the part of it a sprite shows (see `Sprite::setTextureRect`).
struct SpriteFrame {
    RefPtr<Texture2D> texture;
    Rect rect;
    bool rotated = false;
};

class Sprite : public Node {
  public:
    enum class Corner { BottomLeft = 0, BottomRight = 1, TopRight = 2, TopLeft = 3 };

    /// A sprite without texture; with a texture rectangle set it draws a plain rectangle in its colour.
    static RefPtr<Sprite> create();
    /// The whole picture `file` (through the texture cache); empty when it cannot be loaded.
    static RefPtr<Sprite> create(const std::string& file);
    /// `rect` of picture `file`, in picture pixels with y down.
    static RefPtr<Sprite> create(const std::string& file, const Rect& rect);
    /// All of `texture` (retained by the sprite); empty when `texture` is null.
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    /// `rect` of `texture` (retained), see `setTextureRect`; empty when `texture` is null.
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static RefPtr<Sprite> createWithSpriteFrame(const SpriteFrame& frame);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    /// Shows `rect` of `texture` (may be null); false when `texture` is null and the rectangle empty.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);

    /// Changes the texture (retained; may be null) and shows all of it.
    virtual void setTexture(Texture2D* texture);
    /// The same with picture `file` through the texture cache (no texture when it cannot load).
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_.get(); }
    /// The part of the texture shown, in picture pixels with y down; becomes the content size.
    /// With `rotated` the part is stored turned 90 degrees clockwise in the picture, so it covers
    /// `rect.size.height` pixels across and `rect.size.width` pixels down from `rect.origin`.
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false); }
    virtual void setTextureRect(const Rect& rect, bool rotated);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    /// Corner colour, multiplied with the displayed colour and opacity. White by default.
    void setCornerColor(Corner corner, const Color4B& color) { corners_[int(corner)] = color; }
    const Color4B& getCornerColor(Corner corner) const { return corners_[int(corner)]; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    /// Program the sprite is drawn with (none by default).
    void setEffect(const Effect& effect) { effect_ = effect; }
    const Effect& getEffect() const { return effect_; }

    /// Queues the sprite's quad. Subclasses may queue commands of their own before or after.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

  protected:
    Sprite();
    /// The sprite's quad in world space, with colours, texture coordinates, flips and rotation.
    Quad buildQuad(const AffineTransform& nodeToWorld) const;

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
    Color4B corners_[4];
    BlendMode blend_ = BlendMode::Normal;
    Effect effect_;
};

}  // namespace engine
