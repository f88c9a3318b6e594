#pragma once
// The thin rounded scroll bar of a `my::ScrollLayer`: it fades in while the content moves and
// out when it rests (by 0.06 a frame, at most 0.6), and shows which part of the content is seen.

#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace my {

class IndicatorNode : public engine::Node {
  public:
    enum class Direction { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    /// A bar for `target` (not owned) seen through a view of `viewSize`.
    static engine::RefPtr<IndicatorNode> create(Direction direction, const engine::Size& viewSize,
                                                engine::Node* target);
    /// Stores the three values; always succeeds.
    bool initWithViewSize(Direction direction, const engine::Size& viewSize, engine::Node* target);

    /// Advances the alphas for this frame and returns the bars to fill (18 points each, node
    /// space); stores the target's position for the next frame. Nothing without a target or for
    /// an empty one.
    std::vector<std::vector<engine::Vec2>> onDraw();

    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld,
              uint32_t flags) override;

    Direction direction = Direction::BOTH;
    engine::Size viewSize;
    engine::Node* target = nullptr;
    engine::Vec2 lastPosition;
    float verticalAlpha = 0.f;
    float horizontalAlpha = 0.f;
    /// True while a finger is down on the list (set by the scroll layer).
    bool active = false;

  protected:
    IndicatorNode() = default;

  private:
    float nextAlpha(float alpha, bool moved) const;
    std::vector<float> alphas_;  // of the bars returned by the last onDraw
};

}  // namespace my
