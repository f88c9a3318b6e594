/*
 * Draws a bevelled frame as five flat-coloured polygons. polygons() works them out from the
 * frame's size, colour, anchor point and displayed opacity, and draw turns them into one batch of
 * triangles. Nothing is cached between frames, so a changed colour or border shows at the next
 * draw.
 */
#include "select/widgets/SelectFrameNode.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"

engine::RefPtr<SelectFrameNode> SelectFrameNode::create(const engine::Color3B& color,
                                                        const engine::Size& frameSize, float border,
                                                        float bevel) {
    engine::RefPtr<SelectFrameNode> node(new SelectFrameNode);
    return node->initWithFrameSize(color, frameSize, border, bevel) ? node : nullptr;
}

bool SelectFrameNode::initWithFrameSize(const engine::Color3B& frameColor, const engine::Size& size, float t,
                                        float u) {
    color = frameColor;
    frameSize = size;
    border = t;
    bevel = u;
    // polygons() reads frameSize, not the content size, so a later change of size has to set both.
    setContentSize(size);
    setCascadeOpacityEnabled(true);
    return true;
}

std::array<SelectFrameNode::Polygon, 5> SelectFrameNode::polygons() const {
    const float w = frameSize.width, h = frameSize.height, t = border, u = bevel;
    // Places the rectangle so that the anchor point falls on the origin: a width of 200 runs from
    // -100 to 100 with anchor 0.5 and from 0 to 200 with anchor 0.
    const float cx = (0.5f - anchorPoint_.x) * w, cy = (0.5f - anchorPoint_.y) * h;
    const float L = cx - w / 2.f, R = cx + w / 2.f, B = cy - h / 2.f, T = cy + h / 2.f;
    const float a = getDisplayedOpacity() / 255.f;
    const float r = color.r / 255.f, g = color.g / 255.f, b = color.b / 255.f;
    // The shift is clamped before the opacity is multiplied in: at full opacity a channel of 0.4
    // becomes 0.65 here and 0.15 in dark.
    auto light = [&](float c) { return std::min(c + 0.25f, 1.f) * a; };
    auto dark = [&](float c) { return std::max(c - 0.25f, 0.f) * a; };
    // The two border pieces meet at their edges without overlapping, because a translucent frame
    // would look denser wherever two pieces covered the same spot.
    return {{
        {{{L, T}, {R, T}, {R, T - t}, {L + t, T - t}, {L + t, B + t}, {L, B + t}}, {0.f, 0.f, 0.f, a}},
        {{{R, B}, {L, B}, {L, B + t}, {R - t, B + t}, {R - t, T - t}, {R, T - t}}, {0.f, 0.f, 0.f, a}},
        {{{L + t, T - t},
          {R - t, T - t},
          {R - u, T - t - u},
          {L + u, T - t - u},
          {L + u, B + t + u},
          {L + t, B + t}},
         {light(r), light(g), light(b), a}},
        {{{R - t, B + t},
          {L + t, B + t},
          {L + u, B + t + u},
          {R - u, B + t + u},
          {R - u, T - t - u},
          {R - t, T - t}},
         {dark(r), dark(g), dark(b), a}},
        {{{R - u, B + t + u}, {L + u, B + t + u}, {L + u, T - t - u}, {R - u, T - t - u}},
         {r * a, g * a, b * a, a}},
    }};
}

void SelectFrameNode::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld, uint32_t) {
    auto byte = [](float c) { return uint8_t(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)); };
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    for (const Polygon& polygon : polygons()) {
        const engine::Color4B c{byte(polygon.rgba[0]), byte(polygon.rgba[1]), byte(polygon.rgba[2]),
                                byte(polygon.rgba[3])};
        // Each polygon is star-shaped around its first point, so a fan from it fills it.
        const int first = int(vertices.size());
        for (const engine::Vec2& p : polygon.points) {
            const engine::Vec2 world = nodeToWorld.apply(p);
            vertices.push_back({world.x, world.y, c, 0.f, 0.f});
        }
        // Indices count from the polygon's own first vertex in the shared list: the second polygon
        // starts at 6, so its first triangle is 6, 7, 8.
        for (int i = 1; i + 1 < int(polygon.points.size()); ++i) {
            indices.insert(indices.end(), {first, first + i, first + i + 1});
        }
    }
    renderer.addTriangles(getGlobalZOrder(), nullptr, engine::BlendMode::Premultiplied, vertices, indices);
}
