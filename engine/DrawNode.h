#pragma once
// Shapes drawn in code: filled polygons with a border, segments, lines and rectangles, in the
// node's space. Shapes accumulate until `clear`.

#include <vector>

#include "engine/GraphicsDevice.h"
#include "engine/Node.h"

namespace engine {

class DrawNode : public Node {
  public:
    static RefPtr<DrawNode> create();

    /// Fills the convex polygon `points` with `fill` and strokes its edges with a border
    /// `borderWidth` units thick centred on them (none when 0 or the colour is transparent).
    void drawPolygon(const Vec2* points, int count, const Color4B& fill, float borderWidth,
                     const Color4B& border);
    void drawSolidPolygon(const Vec2* points, int count, const Color4B& fill) {
        drawPolygon(points, count, fill, 0.f, {0, 0, 0, 0});
    }
    /// A line `2 * radius` units thick.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& color);
    /// A line `getLineWidth()` units thick.
    void drawLine(const Vec2& from, const Vec2& to, const Color4B& color);
    /// Outline of the axis-aligned rectangle between two corners, `getLineWidth()` thick.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4B& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color);
    /// Forgets every shape.
    void clear();

    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

  protected:
    DrawNode() = default;

  private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4B& color);

    std::vector<Vertex> vertices_;  ///< node space, three per triangle
    std::vector<Vertex> world_;     ///< the last frame's world-space copy
    std::vector<int> indices_;      ///< 0, 1, 2, ... for world_
    float lineWidth_ = 1.f;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
