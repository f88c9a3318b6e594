/*
 * Turns a string into one textured quad per byte and rebuilds the quads whenever the text or the
 * spacing is set. The sheet factories load the texture, initialise the base label with
 * whole-number cells and finish with `setNumberSpacing`, which runs the layout again through
 * `setString`. `draw` only transforms the stored quads and adds the current colour, so moving or
 * tinting the label needs no new layout.
 */
#include "fx/LabelAtlasExt.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "text/TextNumbers.h"

using engine::RefPtr;

RefPtr<LabelAtlasExt> LabelAtlasExt::create(const std::string& text, const std::string& path, float itemWidth,
                                            float itemHeight, int startChar, float spacing) {
    RefPtr<LabelAtlasExt> label(new LabelAtlasExt());
    RefPtr<engine::Texture2D> texture = engine::TextureCache::getInstance().addImage(path);
    if (!label->initWithString(text, texture, int(itemWidth), int(itemHeight), startChar)) return nullptr;
    // The base label got truncated sizes. The fractional ones must be in place before
    // `setNumberSpacing`, whose layout reads them through `cellWidth` and `cellHeight`.
    label->itemWidthF = itemWidth;
    label->itemHeightF = itemHeight;
    label->setNumberSpacing(spacing);
    return label;
}

RefPtr<LabelAtlasExt> LabelAtlasExt::create(const std::string& text, const std::string& configFile,
                                            float spacing) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string full = files.fullPathForFilename(configFile);
    if (full.empty()) return nullptr;
    auto values = files.getValueMapFromFile(full);
    auto number = [&values](const char* key) { return parseInteger(values[key]); };
    const std::string sheet = values["textureFilename"];
    if (sheet.empty()) return nullptr;
    // The sheet is looked up beside the description: "fonts/a.plist" naming "a.png" loads
    // "fonts/a.png".
    const std::string sheetPath = (std::filesystem::path(full).parent_path() / sheet).string();
    RefPtr<LabelAtlasExt> label(new LabelAtlasExt());
    RefPtr<engine::Texture2D> texture = engine::TextureCache::getInstance().addImage(sheetPath);
    if (!label->initWithString(text, texture, number("itemWidth"), number("itemHeight"), number("firstChar")))
        return nullptr;
    label->setNumberSpacing(spacing);
    return label;
}

RefPtr<LabelAtlasExt> LabelAtlasExt::create() {
    RefPtr<LabelAtlasExt> label(new LabelAtlasExt());
    return label->init() ? label : nullptr;
}

void LabelAtlasExt::setNumberSpacing(float value) {
    spacing = value;
    setString(text_);
}

int LabelAtlasExt::overlap() const {
    // Rounded to whole points: a cell of 25 at spacing 0.75 overlaps by int(6.75) = 6. Spacing
    // above 1 gives a negative overlap, which pushes the characters apart.
    return int(0.5f + cellWidth() * (1.f - spacing));
}

void LabelAtlasExt::setString(const std::string& text) {
    text_ = text;
    updateAtlasValues();
    const float n = float(text_.size());
    // Three cells of 20 with overlap 5 take 60 - 10 = 50 points, which is where the last quad,
    // starting at 30, ends.
    const float width = text_.empty() ? 0.f : n * cellWidth() - (n - 1.f) * float(overlap());
    setContentSize({std::max(0.f, width), cellHeight()});
}

void LabelAtlasExt::updateAtlasValues() {
    quads_.clear();
    // Also protects the division by `itemWidth_` below; the old quads are already gone, so such a
    // label draws nothing.
    if (!texture_ || itemWidth_ <= 0) return;
    const float w = cellWidth(), h = cellHeight();
    // The game runs without a content scale, so points are texture pixels.
    const float pw = w, ph = h;
    const float sheetW = float(texture_->getPixelsWide()), sheetH = float(texture_->getPixelsHigh());
    // At least 1, since a sheet narrower than a cell would otherwise make the modulo below divide
    // by zero.
    const int perRow = std::max(1, texture_->getPixelsWide() / itemWidth_);
    const int o = overlap();
    for (size_t i = 0; i < text_.size(); ++i) {
        // The cell index is the byte's distance from the start character: 'A' (65) in a sheet
        // starting at '0' (48) is cell 17, which with 10 cells per row is column 7, row 1.
        const int k = int8_t(uint8_t(text_[i]) - uint8_t(startChar_));
        const int column = k % perRow, row = k / perRow;
        CharQuad q;
        q.x = float(i) * (w - float(o));
        q.w = w;
        q.h = h;
        // For column 1 of 20-pixel cells in a 200-pixel sheet, the inset turns 0.1..0.2 into
        // 0.1005..0.1995.
        q.left = float(column) * pw / sheetW + 0.005f * pw / sheetW;
        q.right = float(column + 1) * pw / sheetW - 0.005f * pw / sheetW;
        q.top = float(row) * ph / sheetH + 0.005f * ph / sheetH;
        q.bottom = float(row + 1) * ph / sheetH - 0.005f * ph / sheetH;
        quads_.push_back(q);
    }
}

void LabelAtlasExt::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld, uint32_t) {
    if (displayedOpacity_ == 0 || quads_.empty() || !texture_) return;
    const engine::Color4B c{displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};
    for (const CharQuad& g : quads_) {
        engine::Quad q;
        q.pos[0] = nodeToWorld.apply({g.x, 0.f});
        q.pos[1] = nodeToWorld.apply({g.x + g.w, 0.f});
        q.pos[2] = nodeToWorld.apply({g.x + g.w, g.h});
        q.pos[3] = nodeToWorld.apply({g.x, g.h});
        // Node y grows upwards while sheet rows count downwards, so the two lower corners take
        // `bottom`, the larger coordinate.
        q.uv[0] = {g.left, g.bottom}, q.uv[1] = {g.right, g.bottom}, q.uv[2] = {g.right, g.top};
        q.uv[3] = {g.left, g.top};
        for (auto& corner : q.color) corner = c;
        renderer.addQuad(getGlobalZOrder(), texture_.get(), blend_, q);
    }
}
