/*
 * Draws the gauge as a stack of layers, each holding the full length of the bar in one colouring,
 * and clips the visible one to the current value. buildBar measures the sheet and builds the
 * layers once; update then picks a layer by value and flash phase and narrows its view. The
 * layer's place in the list carries its meaning: layer 0 is the uncut background, 2 to 5 are the
 * fillings below full and 6 to 11 the six steps of the full gauge.
 */
#include "play/GaugeBar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Sprite.h"
#include "play/PlayArt.h"

namespace {

// Six steps of 0.07 s, one for each layer of the full gauge.
constexpr float kFlashCycle = 0.42000002f;
constexpr float kFlashStep = 0.07f;

// One of the six tiles of a cell: where it is cut and where it lands within the cell.
struct Tile {
    float sourceFrom, sourceTo, destFrom, destTo;
};

// Cuts a cell of width a into two groups of three: left end, middle and right end. At a = 60 the
// first tile takes source 1 to 8 and fills 0 to 10, the second takes 12 to 18 and fills 10 to 20.
// The pixels between the cuts are left out and each piece is stretched to close the gap.
std::array<Tile, 6> cellTiles(float a) {
    const float h = std::floor(a / 6.f);
    auto i = [](float v) { return std::floor(v); };
    return {{{1.f, i(a / 6.f - 2.f), 0.f, h},
             {i(a / 6.f - 2.f) + 4.f, i(a / 3.f - 2.f), h, 2.f * h},
             {i(a / 3.f - 2.f) + 4.f, i(a / 2.f - 1.f), 2.f * h, 3.f * h},
             {i(a / 2.f - 1.f) + 2.f, i(a / 2.f + a / 6.f - 2.f), 3.f * h, 4.f * h},
             {i(a / 2.f + a / 6.f - 2.f) + 4.f, i(a / 2.f + a / 3.f - 2.f), 4.f * h, 5.f * h},
             {i(a / 2.f + a / 3.f - 2.f) + 4.f, i(a - 1.f), 5.f * h, i(a)}}};
}

}  // namespace

engine::RefPtr<GaugeBar> GaugeBar::create(int32_t line) {
    engine::RefPtr<GaugeBar> bar(new GaugeBar());
    return bar->initWithClearLine(line) ? bar : nullptr;
}

bool GaugeBar::initWithClearLine(int32_t line) {
    if (!Node::init()) return false;
    clearLine = line;
    buildBar();
    scheduleUpdate();
    return true;
}

void GaugeBar::buildBar() {
    const ImageParts& part = art::part(ThemePart::NORMAGAUGE);
    engine::RefPtr<engine::Texture2D> sheet = art::texture(part);
    // Without a usable sheet the node stays empty but valid; update copes with no layers and no
    // soul mark.
    if (!sheet || sheet->getPixelsWide() == 0 || sheet->getPixelsHigh() == 0) return;
    const int columns = art::columns(part);
    const int rows = art::rows(part);
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const float height = art::window().height;
    cellW_ = float(sheet->getPixelsWide()) / columns;
    rowHeight = sheet->getPixelsHigh() / rows;
    tile_ = static_cast<int>(cellW_ / 6.f);
    // A cell under 6 pixels wide gives 0 here, which the next line would divide by.
    if (tile_ <= 0) return;
    // Rounds the bar down to whole tiles plus 2 pixels: a width of 505 with 10 pixel tiles gives
    // 502.
    barLength = tile_ * static_cast<int>(part.size.width / float(tile_)) + 2;
    // Two layers for each row but the last, and six for the last: 4 rows give 6 + 6 = 12, the
    // numbering that update relies on.
    layerCount = rows * 2 + 4;
    // The theme measures y from the top and the engine from the bottom, hence the subtraction from
    // the window height.
    view_ = {(part.position.x - float(barLength / 2)) * scale.width,
             height - (float(rowHeight / 2) + part.position.y) * scale.height, float(barLength) * scale.width,
             float(rowHeight + 2) * scale.height};
    for (int i = 0; i < layerCount; ++i) buildLayer(i, sheet.get(), columns, rows);

    const ImageParts& soul = art::part(ThemePart::SOUL);
    soulPoint = {(part.position.x + 12.f + part.size.width * 0.5f) * scale.width,
                 height - part.position.y * scale.height};
    soulMark = Actor::create(soul.file, art::columns(soul), art::rows(soul));
    if (soulMark) {
        soulMark->setPosition(soulPoint);
        soulMark->setScale(scale.width, scale.height);
        soulMark->gotoAndStop(0, 0, 0.f, true);
        addChild(soulMark, 1);
        soulColumns = soulMark->columns;
        soulInterval = float(soul.animInterval) / 1000.f;
    }
}

void GaugeBar::buildLayer(int index, engine::Texture2D* sheet, int columns, int rows) {
    engine::RefPtr<ScissorLayer> layer = ScissorLayer::create(view_);
    if (!layer) return;
    layer->setVisible(index == 0);
    addChild(layer);
    layers.push_back(layer);

    const ImageParts& part = art::part(ThemePart::NORMAGAUGE);
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const std::array<Tile, 6> tiles = cellTiles(cellW_);
    // A sliver cut off the edges, so that texture filtering does not draw in pixels of the
    // neighbouring rows.
    const float inset = float(tile_) * 0.005f;
    const int tileCount = barLength / tile_;
    const float f = float(clearLine) / 100.f;
    const int plainLayers = 2 * (rows - 1);
    int cellRow = rows - 1;
    int cellColumn = 0;
    // Layers come in pairs per row, the even one from the first column and the odd one from the
    // last; update alternates them for the flash.
    if (index < plainLayers) {
        cellRow = index / 2;
        cellColumn = index % 2 == 0 ? 0 : columns - 1;
    }
    float x = view_.origin.x;
    const float y = art::window().height - part.position.y * scale.height;
    int piece = 0;
    // Lays one side of the clear line, continuing at x and piece from where the last zone ended.
    auto addZone = [&](float zoneTiles, int firstTile) {
        // The small addition keeps a product such as 39.99999 from being cut to 39.
        const int whole = static_cast<int>(zoneTiles + 0.0001f);
        const float fraction = zoneTiles - float(whole);
        const bool partial = fraction > 1.1920929e-7f;
        const int count = whole + (partial ? 1 : 0);
        for (int k = 0; k < count; ++k, ++piece) {
            const Tile& tile = tiles[firstTile + (k == 0 ? 0 : k == count - 1 ? 2 : 1)];
            float sourceW = tile.sourceTo - tile.sourceFrom;
            float destW = tile.destTo - tile.destFrom;
            // The tile before the last takes up the fraction, so the end piece keeps its full
            // width. With 38.4 tiles, 37 are whole, the next is 0.4 wide and the end piece makes
            // up the rest.
            if (partial && k == count - 2) {
                sourceW *= fraction;
                destW *= fraction;
            }
            float sourceX = tile.sourceFrom;
            if (firstTile == 0 && k == 0) sourceX += inset;
            // On the flash layers each piece is one column behind its left neighbour, and each
            // layer one step further: with 6 columns, pieces 0 and 1 show columns 5 and 4, then 0
            // and 5. Played in order, the colours run to the right.
            const int column = index < plainLayers
                                   ? cellColumn
                                   : (index - plainLayers + columns - (piece % columns) - 1) % columns;
            if (sourceW <= 0.f) continue;
            engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(
                sheet, {cellW_ * float(column) + sourceX, float(rowHeight * cellRow) + inset, sourceW,
                        float(rowHeight) - 2.f * inset});
            if (!sprite) continue;
            sprite->setAnchorPoint({0.f, 0.5f});
            sprite->setScale(destW * scale.width / sourceW, scale.height);
            sprite->setPosition(x, y);
            layer->addChild(sprite);
            x += destW * scale.width;
        }
    };
    addZone(float(tileCount) * f, 0);
    addZone(float(tileCount) * (1.f - f), 3);
}

void GaugeBar::setValue(float value) {
    value_ = value;
    // Shows the new value at once, without moving the flash on.
    update(0.f);
}

void GaugeBar::update(float dt) {
    animTimer += dt;
    while (animTimer > kFlashCycle) animTimer -= kFlashCycle;
    int phase = static_cast<int>(animTimer / kFlashStep);
    const bool cleared = value_ >= float(clearLine);
    int first = 2;
    int last = 5;
    // A full gauge uses all six phases. Otherwise phases 2 to 5 fall back to 0, so the second
    // layer of the pair flashes for one step in six.
    if (cleared && value_ >= 100.f) {
        first = 6;
        last = 11;
    } else {
        if (cleared) first = 4;
        if (phase >= 2) phase = 0;
    }
    if (soulMark) {
        // Compares with the previous value so that the soul mark starts or stops once, on crossing
        // 100, and is not restarted on each frame.
        if (value_ >= 100.f && prevValue < 100.f)
            soulMark->gotoAndPlay(1, soulColumns - 1, soulInterval, true);
        if (value_ < 100.f && prevValue >= 100.f) soulMark->gotoAndStop(0, 0, 0.f, true);
    }
    prevValue = value_;
    const int count = static_cast<int>(layers.size());
    // On falling from full, the layer last lit would otherwise stay on top of the others.
    if (first != 6)
        for (int i = 6; i <= 11 && i < count; ++i) layers[i]->setVisible(false);
    for (int i = first; i <= last && i < count; ++i) {
        ScissorLayer& layer = *layers[i];
        if (value_ <= 0.f || i != first + phase) {
            layer.setVisible(false);
            continue;
        }
        layer.setVisible(true);
        engine::Rect view = view_;
        // Half a gauge on a 502 long bar at scale 1 opens a view 251 wide; the layer's sprites
        // stay where they are.
        view.size.width = float(barLength) * value_ * 0.01f * ThemeReader::getInstance()->getScale().width;
        layer.setViewRect(view);
    }
}
