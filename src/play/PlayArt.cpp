/*
 * Turns theme records into screen points, textures, sprites and number labels. Positions and
 * sprite scales come from the theme's scale, while cell sizes come from the loaded sheet's pixels
 * divided by the grid. A missing file or failed load travels upwards as an empty pointer or a zero
 * cell size, so callers must test the result.
 */
#include "play/PlayArt.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "fx/Utility.h"

namespace art {

const ImageParts& part(ThemePart which) {
    return ThemeReader::getInstance()->part(which);
}

int columns(const ImageParts& part) {
    // A grid width of 0 counts as one column, which keeps cellSize from dividing by zero.
    return std::max(1, static_cast<int>(part.grid.width));
}

int rows(const ImageParts& part) {
    return std::max(1, static_cast<int>(part.grid.height));
}

engine::Size window() {
    return engine::Director::getInstance().getWinSize();
}

engine::Vec2 screenPoint(engine::Vec2 themePoint) {
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    // With a scale of 0.5 and a window 720 high, theme y 100 becomes 720 − 50 = 670.
    return {themePoint.x * scale.width, window().height - themePoint.y * scale.height};
}

engine::RefPtr<engine::Texture2D> texture(const ImageParts& part) {
    if (part.file.empty()) return nullptr;
    return engine::TextureCache::getInstance().addImage(part.file);
}

engine::RefPtr<engine::Sprite> placedSprite(ThemePart which) {
    const ImageParts& p = part(which);
    if (p.file.empty()) return nullptr;
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(p.file);
    if (!sprite) return nullptr;
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    sprite->setScale(scale.width, scale.height);
    sprite->setPosition(screenPoint(p.position));
    return sprite;
}

bool isDigitStrip(const ImageParts& part) {
    // Only the product counts, so 10 × 1 and 5 × 2 both pass.
    return static_cast<int>(part.grid.width * part.grid.height) == 10;
}

std::string numberText(const ImageParts& part, int number) {
    const std::string digits = std::to_string(number);
    return isDigitStrip(part) ? digits : Utility::convertAtlasText(digits);
}

engine::Size cellSize(const ImageParts& part) {
    engine::RefPtr<engine::Texture2D> sheet = texture(part);
    if (!sheet) return {};
    return {float(sheet->getPixelsWide()) / columns(part), float(sheet->getPixelsHigh()) / rows(part)};
}

engine::RefPtr<LabelAtlasExt> numberLabel(const ImageParts& part, const std::string& text, float spacing) {
    const engine::Size cell = cellSize(part);
    // cellSize gives zero for a sheet that did not load, and no label can be cut from that.
    if (cell.width <= 0.f) return nullptr;
    return LabelAtlasExt::create(text, part.file, cell.width, cell.height, isDigitStrip(part) ? '0' : 0,
                                 spacing);
}

}  // namespace art
