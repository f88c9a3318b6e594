#pragma once
// Text drawn from a character sheet: a picture of equal cells, left to right and top to bottom,
// the first cell showing `startChar` and each next cell the next character code. Anchor (0, 0).
// The layout is virtual so that a subclass can change the spacing.

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {

class LabelAtlas : public Node {
  public:
    /// `text` drawn from picture `charMapFile` with cells of `itemWidth` x `itemHeight` pixels;
    /// empty when the picture cannot be loaded or a cell size is not positive.
    static RefPtr<LabelAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                     int itemHeight, int startChar);
    /// The same over `texture` (retained); empty when it is null.
    static RefPtr<LabelAtlas> createWithTexture(const std::string& text, Texture2D* texture, int itemWidth,
                                                int itemHeight, int startChar);

    virtual bool initWithString(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                                int startChar);
    /// Changes the text and lays it out again (only when it differs).
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture2D* getTexture() const { return texture_.get(); }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

  protected:
    LabelAtlas() = default;

    /// One character to draw: the cell in the sheet (pixels, y down) and where its bottom-left
    /// corner goes in node space.
    struct Glyph {
        Rect cell;
        Vec2 origin;
    };
    /// Cell of character byte `c`; false when the sheet has no cell for it.
    bool cellFor(unsigned char c, Rect& cell) const;
    /// Fills `glyphs_` and the content size from `text_`: cells side by side, `itemWidth` apart.
    virtual void updateAtlasValues();

    std::string text_;
    RefPtr<Texture2D> texture_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = 0;
    BlendMode blend_ = BlendMode::Normal;
    std::vector<Glyph> glyphs_;
};

}  // namespace engine
