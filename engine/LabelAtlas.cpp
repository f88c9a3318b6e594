/*
 * Draws text as a row of equal cells cut from one texture. Layout and drawing are separate: a new
 * text runs `updateAtlasValues()`, which fills `glyphs_` and the content size, and `draw()` turns
 * the stored glyphs into quads. The text is handled byte by byte, so a multi-byte UTF-8 character
 * takes several cells.
 */
#include "engine/LabelAtlas.h"

#include "engine/TextureCache.h"

namespace engine {

RefPtr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                      int itemHeight, int startChar) {
    // The temporary reference lives until the end of this statement, long enough for the label to
    // retain the texture.
    return createWithTexture(text, TextureCache::getInstance().addImage(charMapFile).get(), itemWidth,
                             itemHeight, startChar);
}

RefPtr<LabelAtlas> LabelAtlas::createWithTexture(const std::string& text, Texture2D* texture, int itemWidth,
                                                 int itemHeight, int startChar) {
    RefPtr<LabelAtlas> label(new LabelAtlas());
    return label->initWithString(text, texture, itemWidth, itemHeight, startChar) ? label : nullptr;
}

bool LabelAtlas::initWithString(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                                int startChar) {
    // The null test also covers a picture that failed to load, and positive sizes keep the
    // divisions in `cellFor()` valid.
    if (!texture || itemWidth <= 0 || itemHeight <= 0 || !init()) return false;
    texture_ = texture;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    text_ = text;
    updateAtlasValues();
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateAtlasValues();
}

bool LabelAtlas::cellFor(unsigned char c, Rect& cell) const {
    // Only whole cells count. A 160 x 64 picture with 16 x 32 cells has 10 columns and 2 rows;
    // with `startChar_` 48, byte 65 has index 17 and so the cell at (112, 32).
    const int columns = texture_->getPixelsWide() / itemWidth_;
    const int rows = texture_->getPixelsHigh() / itemHeight_;
    const int index = int(c) - startChar_;
    if (columns <= 0 || index < 0 || index >= columns * rows) return false;
    cell = Rect(float(index % columns * itemWidth_), float(index / columns * itemHeight_), float(itemWidth_),
                float(itemHeight_));
    return true;
}

void LabelAtlas::updateAtlasValues() {
    glyphs_.clear();
    for (size_t i = 0; i < text_.size(); ++i) {
        Rect cell;
        // A byte without a cell adds no glyph but still takes its width, since positions come from
        // `i`.
        if (cellFor(static_cast<unsigned char>(text_[i]), cell))
            glyphs_.push_back({cell, {float(i) * itemWidth_, 0.f}});
    }
    setContentSize({float(text_.size()) * itemWidth_, float(itemHeight_)});
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t) {
    if (displayedOpacity_ == 0 || glyphs_.empty()) return;
    const Size picture = texture_->getContentSize();
    const Color4B c = vertexColor({255, 255, 255, 255}, displayedColor_, displayedOpacity_, blend_);
    for (const Glyph& g : glyphs_) {
        Quad q;
        q.setCorners(nodeToWorld, {g.origin.x, g.origin.y, g.cell.size.width, g.cell.size.height});
        q.setTextureCell(g.cell, picture);
        q.setColor(c);
        renderer.addQuad(getGlobalZOrder(), texture_.get(), blend_, q);
    }
}

}  // namespace engine
