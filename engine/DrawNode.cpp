/*
 * Builds shapes as loose triangles in node space, and draw() hands a transformed, tinted copy to
 * the renderer. Outlines, lines and fills all end in addTriangle(), which appends to vertices_, so
 * shapes are drawn in the order they were added. The stored vertices are not altered by drawing,
 * so a node can move or fade without its shapes being rebuilt.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/Renderer.h"

namespace engine {

namespace {

// A zero vector stays zero, so repeated points cause no division by zero.
Vec2 normalized(Vec2 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0.f ? Vec2(v.x / len, v.y / len) : Vec2();
}

Vec2 perpendicular(Vec2 v) {
    return {-v.y, v.x};
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

RefPtr<DrawNode> DrawNode::create() {
    RefPtr<DrawNode> node(new DrawNode());
    return node->init() ? node : nullptr;
}

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4B& color) {
    for (Vec2 p : {a, b, c}) vertices_.push_back({p.x, p.y, color, 0.f, 0.f});
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4B& fill, float borderWidth,
                           const Color4B& border) {
    if (count < 3) return;
    // A fan from the first point, which fills correctly only for convex outlines: four points give
    // triangles 0-1-2 and 0-2-3.
    if (fill.a > 0)
        for (int i = 1; i + 1 < count; ++i) addTriangle(points[0], points[i], points[i + 1], fill);
    if (borderWidth <= 0.f || border.a == 0) return;

    // Mitred offsets at each corner keep the border closed; the winding decides which side is out.
    float area = 0.f;
    // Sums to twice the signed area, positive for counter-clockwise points; only the sign is used.
    for (int i = 0; i < count; ++i) area += cross(points[i], points[(i + 1) % count]);
    const float half = borderWidth * 0.5f * (area >= 0.f ? -1.f : 1.f);
    std::vector<Vec2> outer(static_cast<size_t>(count)), inner(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vec2 prev = points[(i + count - 1) % count], cur = points[i], next = points[(i + 1) % count];
        Vec2 n1 = perpendicular(normalized(cur - prev));
        Vec2 n2 = perpendicular(normalized(next - cur));
        Vec2 miter = normalized(n1 + n2);
        float dot = miter.x * n1.x + miter.y * n1.y;
        // Dividing by the cosine between miter and edge normal keeps the border's width at
        // corners. At a square's corner (0, 0) with border 2, half is 1 and the cosine 0.707, so
        // the offset is 1.414 long and the outer point lands on (-1, -1). The floor of 0.25 limits
        // spikes at sharp corners to four times the half width.
        float length = half / std::max(dot, 0.25f);
        outer[size_t(i)] = cur + miter * length;
        inner[size_t(i)] = cur - miter * length;
    }
    for (int i = 0; i < count; ++i) {
        size_t j = size_t((i + 1) % count);
        addTriangle(outer[size_t(i)], outer[j], inner[j], border);
        addTriangle(outer[size_t(i)], inner[j], inner[size_t(i)], border);
    }
}

// The ends are cut flat at the two points, and equal points give triangles without area.
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& color) {
    Vec2 n = perpendicular(normalized(to - from)) * radius;
    addTriangle(from + n, to + n, to - n, color);
    addTriangle(from + n, to - n, from - n, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4B& color) {
    drawSegment(from, to, lineWidth_ * 0.5f, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4B& color) {
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    // The transparent fill makes drawPolygon() skip the fan and add only the border.
    drawPolygon(corners, 4, {0, 0, 0, 0}, lineWidth_, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color) {
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawSolidPolygon(corners, 4, color);
}

void DrawNode::clear() {
    vertices_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t) {
    if (vertices_.empty() || displayedOpacity_ == 0) return;
    // The buffers are kept between frames so that drawing allocates nothing once they are big enough.
    world_.assign(vertices_.begin(), vertices_.end());
    // The indices just count up, so they depend on the number of vertices alone and are rebuilt
    // only when it changes.
    if (indices_.size() != world_.size()) {
        indices_.resize(world_.size());
        std::iota(indices_.begin(), indices_.end(), 0);
    }
    for (Vertex& v : world_) {
        Vec2 p = nodeToWorld.apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        v.color = vertexColor(v.color, displayedColor_, displayedOpacity_, blend_);
    }
    renderer.addTriangles(getGlobalZOrder(), nullptr, blend_, world_, indices_);
}

}  // namespace engine
