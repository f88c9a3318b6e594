/*
 * Builds a scrolling background of four tile layers plus two stage pictures, then keeps it in step
 * with the play state. `init` creates every tile and stage picture up front, so later changes only
 * move, show, hide or fade nodes found by tag. Each `update` picks the wanted layer from the
 * flags, scrolls the tiles, hidden ones included, and then starts a fade where the wanted state
 * differs from the shown one.
 */
#include "fx/BgLayer.h"

#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "theme/ThemeReader.h"

using engine::RefPtr;
using engine::Sprite;

namespace {

// The order must match `kTileTagBase` and the layer numbers chosen in `update`.
constexpr ThemePart kLayerParts[4] = {ThemePart::BG, ThemePart::BG_MISS, ThemePart::BG_CLEAR,
                                      ThemePart::BG_HOT};

RefPtr<Sprite> stagePicture(const ImageParts& part, engine::Size scale, engine::Size window) {
    if (part.file.empty()) return nullptr;
    RefPtr<Sprite> stage = Sprite::create(part.file);
    if (!stage) return nullptr;
    stage->setScale(scale.width, scale.height);
    // The theme measures y downward from the top: with a window 720 high, y 500 and scale 1, the
    // picture sits at 220.
    stage->setPosition(window.width / 2.f, window.height - part.position.y * scale.height);
    return stage;
}

}  // namespace

RefPtr<BgLayer> BgLayer::create() {
    RefPtr<BgLayer> layer(new BgLayer());
    return layer->init() ? layer : nullptr;
}

bool BgLayer::init() {
    if (!Layer::init()) return false;
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    const engine::Size window = engine::Director::getInstance().getWinSize();
    scaleX_ = scale.width;

    for (int i = 0; i < 4; ++i) {
        const std::string& file = theme.part(kLayerParts[i]).file;
        RefPtr<engine::Texture2D> texture =
            file.empty() ? nullptr : engine::TextureCache::getInstance().addImage(file);
        if (!texture) continue;
        const float width = texture->getContentSize().width;
        // One tile more than fills the window, so the right side stays covered while the leftmost
        // tile slides out: 1280 ÷ 500 rounds up to 3, giving 4 tiles.
        tileCount = int32_t(std::ceil(window.width / (width * scale.width))) + 1;
        for (int j = 0; j < tileCount; ++j) {
            RefPtr<Sprite> tile = Sprite::createWithTexture(texture);
            tile->setAnchorPoint({0.f, 0.5f});
            tile->setPosition(width * scale.width * float(j), window.height / 2.f);
            // Neighbouring tiles overlap a little so that no seam shows between them.
            if (scale.width != 1.f) tile->setScale(scale.width + 0.01f / width, scale.height);
            if (i > 0) {
                tile->setOpacity(0);
                tile->setVisible(false);
            }
            addChild(tile, 0, kTileTagBase[i] + j);
        }
    }

    if (RefPtr<Sprite> stage = stagePicture(theme.part(ThemePart::BGSTAGE), scale, window))
        addChild(stage, 0, kStageTag);
    if (RefPtr<Sprite> stage = stagePicture(theme.part(ThemePart::BGSTAGE_CLEAR), scale, window)) {
        stage->setVisible(false);
        stage->setOpacity(0);
        addChild(stage, 0, kStageClearTag);
    }

    // Without a theme height the default step stays, which also avoids a division by zero.
    if (theme.resolution.height > 0.f)
        scrollStep = window.height / theme.resolution.height * 0.75f * theme.bgScrollSpeed.x;
    scheduleUpdate();
    return true;
}

void BgLayer::update(float dt) {
    int target = 0;
    // A miss outranks the other flags, and hot falls back to the clear layer when the theme gave
    // it no tiles.
    if (miss)
        target = 1;
    else if (hot)
        target = getChildByTag(kTileTagBase[3]) ? 3 : 2;
    else if (clear)
        target = 2;

    scrollTiles(dt);
    if (target != currentLayer) switchLayer(target);
    if (clear != shownClear) switchStage();
}

void BgLayer::scrollTiles(float dt) {
    // Scaling by the frame time keeps the speed independent of the frame rate: a step of 1.5 moves
    // 3 units in 1/30 s.
    const float step = scrollStep * dt * 60.f;
    for (int base : kTileTagBase)
        for (int j = 0; j < tileCount; ++j) {
            Node* tile = getChildByTag(base + j);
            if (!tile) continue;
            const float width = tile->getContentSize().width * scaleX_;
            float x = tile->getPositionX() - step;
            // Adding the whole row's length rather than a fixed position keeps the spacing: with 4
            // tiles of 500, −501 becomes 1499, right behind the tile at 999.
            if (x < -width) x += width * float(tileCount);
            tile->setPositionX(x);
        }
}

void BgLayer::switchLayer(int target) {
    // A layer without picture is never switched to, so the one on screen stays the current one
    // and the next switch fades from it.
    if (!getChildByTag(kTileTagBase[target])) return;
    // Going up, the new layer fades in over the old one, which is hidden only after that half
    // second; going down, the new layer is opaque at once and the old one fades away.
    const bool up = target > currentLayer;
    for (int j = 0; j < tileCount; ++j) {
        Node* next = getChildByTag(kTileTagBase[target] + j);
        Node* shown = getChildByTag(kTileTagBase[currentLayer] + j);
        if (next) {
            // A delayed hide left from an earlier switch would otherwise make the returning tile
            // vanish.
            next->stopAllActions();
            next->setVisible(true);
            if (up)
                next->runAction(engine::FadeTo::create(0.5f, 255));
            else
                next->setOpacity(255);
        }
        if (shown) {
            shown->stopAllActions();
            if (up)
                shown->runAction(
                    engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Hide::create()));
            else
                shown->runAction(
                    engine::Sequence::create(engine::FadeTo::create(0.5f, 0), engine::Hide::create()));
        }
    }
    currentLayer = target;
}

void BgLayer::switchStage() {
    Node* stage = getChildByTag(kStageTag);
    Node* cleared = getChildByTag(kStageClearTag);
    if (stage && cleared) {
        stage->stopAllActions();
        cleared->stopAllActions();
        Node* appearing = clear ? cleared : stage;
        Node* leaving = clear ? stage : cleared;
        appearing->setVisible(true);
        appearing->runAction(engine::FadeTo::create(1.f, 255));
        leaving->runAction(engine::Sequence::create(engine::FadeTo::create(1.f, 0), engine::Hide::create()));
    }
    // Recorded even when a stage picture is absent, so `update` does not call this again every
    // frame.
    shownClear = clear;
}
