/*
 * Builds up to two thin rounded bars along the right and bottom edges of a view and fills them as
 * triangles. draw asks onDraw for the outlines; that call compares the target's position with the
 * one kept from the previous frame, steps the fades through nextAlpha and leaves the alphas in a
 * list parallel to the outlines. Since this changes state, onDraw has to run once a frame: a
 * second call would step the fade again and see no movement.
 */
#include "select/widgets/IndicatorNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Renderer.h"

namespace my {

namespace {

constexpr float kAlphaStep = 0.06f;
constexpr float kAlphaMax = 0.6f;
constexpr float kRadius = 3.f;

// Nine points of a half circle from angle `from`, a step of pi/8 each.
void halfCircle(std::vector<engine::Vec2>& out, engine::Vec2 centre, float from) {
    for (int i = 0; i <= 8; ++i) {
        const float angle = from + float(i) * std::numbers::pi_v<float> / 8.f;
        out.push_back({centre.x + kRadius * std::cos(angle), centre.y + kRadius * std::sin(angle)});
    }
}

}  // namespace

engine::RefPtr<IndicatorNode> IndicatorNode::create(Direction dir, const engine::Size& size,
                                                    engine::Node* node) {
    engine::RefPtr<IndicatorNode> indicator(new IndicatorNode);
    return indicator->initWithViewSize(dir, size, node) ? indicator : nullptr;
}

bool IndicatorNode::initWithViewSize(Direction dir, const engine::Size& size, engine::Node* node) {
    direction = dir;
    viewSize = size;
    target = node;
    return true;
}

float IndicatorNode::nextAlpha(float alpha, bool moved) const {
    if (moved || (active && alpha > 0.f))
        alpha += kAlphaStep;
    else if (!active)
        alpha -= kAlphaStep;
    return std::clamp(alpha, 0.f, kAlphaMax);
}

std::vector<std::vector<engine::Vec2>> IndicatorNode::onDraw() {
    std::vector<std::vector<engine::Vec2>> bars;
    alphas_.clear();
    if (!target) return bars;
    const engine::Size content = target->getContentSize();
    if (content.width == 0.f || content.height == 0.f) return bars;
    const engine::Vec2 p = target->getPosition();
    const float W = viewSize.width, H = viewSize.height;
    const bool both = direction == Direction::BOTH;

    const float heightShown = content.height * target->getScaleY();
    if (direction != Direction::HORIZONTAL && heightShown > H) {
        verticalAlpha = nextAlpha(verticalAlpha, p.y != lastPosition.y);
        // With both directions the track starts 8 units higher to leave the corner to the
        // horizontal bar; either way its upper end is H - 5.
        const float track = both ? H - 18.f : H - 10.f;
        const float base = both ? 13.f : 5.f;
        // f0 and f1 are the shares of the content below the view's bottom and top edges. With H
        // 200, an unscaled content 1000 high and o at -800 they are 0.8 and 1, so a vertical-only
        // bar has its cap centres at 157 and 195.
        const float o = p.y - content.height;
        const float f0 = std::clamp(-o / heightShown, 0.f, 1.f);
        const float f1 = std::clamp((H - o) / heightShown, 0.f, 1.f);
        std::vector<engine::Vec2> bar;
        halfCircle(bar, {W - 5.f, track * f1 + base}, 0.f);
        halfCircle(bar, {W - 5.f, track * f0 + base}, std::numbers::pi_v<float>);
        bars.push_back(std::move(bar));
        alphas_.push_back(verticalAlpha);
    }
    const float widthShown = content.width * target->getScaleX();
    if (direction != Direction::VERTICAL && widthShown > W) {
        horizontalAlpha = nextAlpha(horizontalAlpha, p.x != lastPosition.x);
        const float track = both ? W - 18.f : W - 10.f;
        const float f0 = std::clamp(-p.x / widthShown, 0.f, 1.f);
        const float f1 = std::clamp((W - p.x) / widthShown, 0.f, 1.f);
        std::vector<engine::Vec2> bar;
        halfCircle(bar, {track * f0 + 5.f, 5.f}, std::numbers::pi_v<float> / 2.f);
        halfCircle(bar, {track * f1 + 5.f, 5.f}, 3.f * std::numbers::pi_v<float> / 2.f);
        bars.push_back(std::move(bar));
        alphas_.push_back(horizontalAlpha);
    }
    lastPosition = p;
    return bars;
}

void IndicatorNode::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld, uint32_t) {
    const auto bars = onDraw();
    for (size_t i = 0; i < bars.size(); ++i) {
        const float a = alphas_[i];
        if (a <= 0.f) continue;
        // Premultiplied blending needs the grey scaled by the alpha: at 0.6 the bytes are 46 and
        // 153.
        const auto grey = uint8_t(std::lround(0.3f * a * 255.f));
        const engine::Color4B colour{grey, grey, grey, uint8_t(std::lround(a * 255.f))};
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        for (const engine::Vec2& p : bars[i]) {
            const engine::Vec2 world = nodeToWorld.apply(p);
            vertices.push_back({world.x, world.y, colour, 0.f, 0.f});
        }
        // The outline is convex, so a fan from its first point fills it: 18 points give 16
        // triangles.
        for (int k = 1; k + 1 < int(vertices.size()); ++k) indices.insert(indices.end(), {0, k, k + 1});
        renderer.addTriangles(getGlobalZOrder(), nullptr, engine::BlendMode::Premultiplied, vertices,
                              indices);
    }
}

}  // namespace my
