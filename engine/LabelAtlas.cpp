#include "engine/LabelAtlas.h"

#include "engine/TextureCache.h"

namespace engine {

RefPtr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                      int itemHeight, int startChar) {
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
        if (cellFor(static_cast<unsigned char>(text_[i]), cell))
            glyphs_.push_back({cell, {float(i) * itemWidth_, 0.f}});
    }
    setContentSize({float(text_.size()) * itemWidth_, float(itemHeight_)});
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t) {
    if (displayedOpacity_ == 0 || glyphs_.empty()) return;
    const float tw = texture_->getContentSize().width;
    const float th = texture_->getContentSize().height;
    const Color4B c{displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};
    for (const Glyph& g : glyphs_) {
        Quad q;
        const float x0 = g.origin.x, y0 = g.origin.y;
        const float x1 = x0 + g.cell.size.width, y1 = y0 + g.cell.size.height;
        q.pos[0] = nodeToWorld.apply({x0, y0});
        q.pos[1] = nodeToWorld.apply({x1, y0});
        q.pos[2] = nodeToWorld.apply({x1, y1});
        q.pos[3] = nodeToWorld.apply({x0, y1});
        const float u0 = g.cell.getMinX() / tw, u1 = g.cell.getMaxX() / tw;
        const float v0 = g.cell.getMinY() / th, v1 = g.cell.getMaxY() / th;
        q.uv[0] = {u0, v1}, q.uv[1] = {u1, v1}, q.uv[2] = {u1, v0}, q.uv[3] = {u0, v0};
        for (auto& corner : q.color) corner = c;
        renderer.addQuad(getGlobalZOrder(), texture_.get(), blend_, q);
    }
}

}  // namespace engine
