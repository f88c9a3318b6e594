/*
 * Builds a gauge from the six pieces of each sheet row and fills it over time. Each row gets its
 * own clipping layer: row 0 is visible from the start, and row 1 lies over it and is uncovered by
 * widening its clip rectangle in update. rowRect reads rowHeight and gaugeLength, so init must set
 * both before it makes the first layer. Without a usable picture the node exists with no rows, and
 * update merely counts.
 */
#include "result/ResultGauge.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chart/TjaReader.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "fx/ScissorLayer.h"
#include "theme/ThemeReader.h"

using engine::RefPtr;

namespace {

// Pixel columns of one source piece; its width is taken as end - start.
struct Piece {
    int start = 0;
    int end = 0;
};

// The six source pieces of a sheet `w` pixels wide, inset against bleeding from their neighbours.
std::array<Piece, 6> sheetPieces(float w) {
    // A sheet 120 wide has borders at every 20 pixels and gives 1-18, 22-38, 42-59, 61-78, 82-98
    // and 102-119.
    const int a = int(w / 6.f - 2.f);
    const int b = int(w / 3.f - 2.f);
    const int c = int(w / 2.f - 1.f);
    const int d = int(w / 2.f + w / 6.f - 2.f);
    const int e = int(w / 2.f + w / 3.f - 2.f);
    return {Piece{1, a},     Piece{a + 4, b}, Piece{b + 4, c},
            Piece{c + 2, d}, Piece{d + 4, e}, Piece{e + 4, int(w - 1.f)}};
}

// The share of the gauge before the clear mark, by course kind.
float clearFraction(int32_t course) {
    if (course == CourseKind::Easy) return 0.6f;
    if (course == CourseKind::Normal || course == CourseKind::Hard) return 0.7f;
    return 0.8f;
}

}  // namespace

RefPtr<ResultGauge> ResultGauge::create() {
    RefPtr<ResultGauge> gauge(new ResultGauge());
    if (!gauge->init()) return nullptr;
    return gauge;
}

engine::Rect ResultGauge::rowRect(float width) const {
    const ImageParts& part = ThemeReader::getInstance()->part(ThemePart::RESULT_GAUGE_P1);
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const float height = engine::Director::getInstance().getWinSize().height;
    // `width` must arrive already scaled, while position and height are scaled here. Theme
    // positions count down from the top, hence the subtraction from the window height.
    return {(part.position.x - gaugeLength / 2.f) * scale.width,
            height - (part.position.y + rowHeight / 2.f) * scale.height, width,
            (rowHeight + 2.f) * scale.height};
}

bool ResultGauge::init() {
    if (!Node::init()) return false;
    scheduleUpdate();
    const ImageParts& part = ThemeReader::getInstance()->part(ThemePart::RESULT_GAUGE_P1);
    RefPtr<engine::Texture2D> texture =
        part.file.empty() ? nullptr : engine::TextureCache::getInstance().addImage(part.file);
    if (!texture || part.grid.height <= 0.f) return true;

    const float sheetWidth = texture->getContentSize().width;
    const int cell = int(sheetWidth / 6.f);
    // A sheet under 6 pixels wide would give a cell of 0 and a division by zero below.
    if (cell < 1) return true;
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const float winHeight = engine::Director::getInstance().getWinSize().height;
    const std::array<Piece, 6> pieces = sheetPieces(sheetWidth);
    const int rowCount = int(part.grid.height);
    rowHeight = texture->getContentSize().height / part.grid.height;
    // Rounded down to whole cells plus 2 pixels: a part 410 wide with cells of 20 gives 402, which
    // is 20.1 cells.
    gaugeLength = float(cell * int(part.size.width / float(cell)) + 2);
    const float cells = gaugeLength / float(cell);
    const float fraction = clearFraction(TjaReader::getInstance()->course.kind);
    const std::array<float, 2> sections = {cells * fraction, cells * (1.f - fraction)};

    for (int r = 0; r < rowCount; ++r) {
        RefPtr<ScissorLayer> layer = ScissorLayer::create(rowRect(gaugeLength * scale.width));
        layer->setVisible(r == 0);
        float x = std::trunc(part.position.x - gaugeLength / 2.f);
        bool first = true;
        for (int s = 0; s < 2; ++s) {
            const float rest = sections[s] - std::trunc(sections[s]);
            const bool partial = rest > 0.00000012f;
            const int n = int(sections[s] + 0.0001f) + (partial ? 1 : 0);
            for (int k = 0; k < n; ++k) {
                // Each section has an opening, a repeated middle and a closing piece: 0, 1, 2
                // before the clear mark and 3, 4, 5 after it. The opening is tested first, so a
                // section of one piece uses that.
                int which = 3 * s + 1;
                if (k == 0)
                    which = 3 * s;
                else if (k == n - 1)
                    which = 3 * s + 2;
                const Piece& piece = pieces[which];
                float sourceWidth = float(piece.end - piece.start);
                // The sheet's last piece takes the pixels left over by rounding: 125 wide with
                // cells of 20 makes it 25.
                float drawnWidth = which == 5 ? float(int(sheetWidth) - 5 * cell) : float(cell);
                // The fraction of a cell goes to the piece before the last, so the closing piece
                // keeps its full width. With 16.08 cells there are 17 pieces, and the 16th shrinks
                // from 20 to 1 pixel.
                if (partial && k == n - 2) {
                    sourceWidth = std::trunc(sourceWidth * rest);
                    drawnWidth = std::trunc(drawnWidth * rest);
                }
                // A piece cut down to nothing gets no sprite, since its width is the divisor of
                // the scale below.
                if (sourceWidth > 0.f) {
                    // The source is inset by a hundredth of a cell at top and bottom, so that
                    // filtering doesn't pick up the neighbouring sheet rows.
                    const engine::Rect source{float(piece.start) + (first ? 0.01f * cell : 0.f),
                                              std::trunc(float(r) * rowHeight) + 0.01f * cell, sourceWidth,
                                              rowHeight - 0.02f * cell};
                    RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture.get(), source);
                    // Source pieces are narrower than a cell because of their inset, so they are
                    // widened to close the gaps: 17 source pixels fill 20.
                    sprite->setScale(drawnWidth * scale.width / sourceWidth, scale.height);
                    sprite->setAnchorPoint({0.f, 0.5f});
                    sprite->setPosition(x * scale.width, winHeight - part.position.y * scale.height);
                    layer->addChild(sprite);
                }
                first = false;
                x += drawnWidth;
            }
        }
        // Order matters: update treats index 1 as the fill. Rows after it are built but stay
        // hidden here.
        rows.push_back(layer.get());
        addChild(layer);
    }
    return true;
}

void ResultGauge::update(float dt) {
    elapsed += dt;
    if (elapsed < kStartDelay) return;
    // Capped at the target, so a long frame can't overshoot; a target lowered later pulls the
    // shown value down at once.
    shownValue = std::min(shownValue + dt * kFillRate, targetValue);
    if (rows.size() < 2 || shownValue <= 0.f) return;
    rows[1]->setVisible(true);
    const float scaleX = ThemeReader::getInstance()->getScale().width;
    // The shown value is a percentage: 50 on a length of 402 uncovers 201 units before scaling.
    // Only the clip changes, so the sprites stay in place.
    rows[1]->setViewRect(rowRect(gaugeLength * shownValue * 0.01f * scaleX));
}
