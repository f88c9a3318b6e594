#pragma once
// A bevelled rectangle drawn in code: a black outer border, a light bevel on the top and left, a
// dark one on the bottom and right, and a face of the node's colour. The normal and selected looks
// of every list row and button.

#include <array>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

class SelectFrameNode : public engine::Node {
  public:
    /// A frame of `frameSize` (its content size) in `color`, `border` thick outside and with a
    /// bevel `bevel` wide. Cascading opacity is on.
    static engine::RefPtr<SelectFrameNode> create(const engine::Color3B& color, const engine::Size& frameSize,
                                                  float border, float bevel);
    /// Always succeeds.
    bool initWithFrameSize(const engine::Color3B& color, const engine::Size& frameSize, float border,
                           float bevel);

    /// One filled polygon in node space; `rgba` (0 to 1) is premultiplied by the displayed opacity.
    struct Polygon {
        std::vector<engine::Vec2> points;
        std::array<float, 4> rgba{};
    };
    /// The five polygons drawn this frame: outer border top-left, outer border bottom-right, light
    /// bevel, dark bevel, face.
    std::array<Polygon, 5> polygons() const;

    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld,
              uint32_t flags) override;

    engine::Color3B color;
    engine::Size frameSize;
    float border = 0.f;
    float bevel = 0.f;

  protected:
    SelectFrameNode() = default;
};
