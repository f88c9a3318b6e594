#pragma once
// The game's scrolling viewport: a touch layer of a fixed view size showing part of a larger
// container. The content follows one finger with a rubber band past its ends, glides on after a
// flick, springs back inside its bounds and can be clipped to the view. The mouse wheel (or a
// touchpad's two-finger scroll) pushes the same glide. A child `IndicatorNode` draws the bar.
//
// The content offset is the place of the list's bottom-left corner in the layer: (0, 0) shows the
// list's end, (0, view height − content height) its start.

#include <vector>

#include "engine/Event.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerMouse.h"
#include "engine/EventListenerTouch.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Touch.h"
#include "select/widgets/IndicatorNode.h"

namespace engine {
class Renderer;
}

namespace my {

class ScrollLayer : public engine::Layer {
  public:
    enum class Direction { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };
    /// Posted with a container as user data: the list of that container lets go of its finger.
    static constexpr const char* kStopNotification = "SCROLL_STOP_NOTIFICATION";

    /// A view of `viewSize` onto `container` (an empty layer is made when null); empty on failure.
    static engine::RefPtr<ScrollLayer> create(const engine::Size& viewSize, engine::Node* container);
    bool initWithViewSize(const engine::Size& viewSize, engine::Node* container);

    /// Also the layer's content size.
    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return viewSize; }
    /// Places the container at (x, y + its content height); no clamping.
    void setContentOffset(const engine::Vec2& offset);
    engine::Vec2 getContentOffset() const;
    /// (0, 0): the list's end on the view's bottom edge.
    engine::Vec2 maxContainerOffset() const;
    /// (view width − content width, view height − content height), content scaled.
    engine::Vec2 minContainerOffset() const;
    virtual void setDirection(Direction dir) { direction = dir; }
    Direction getDirection() const { return direction; }

    /// Enabled means a touch listener is registered; disabling drops the finger being followed.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    void setVisibleIndicator(bool visible);
    /// Also sets the indicator's and the container's opacity.
    void setOpacity(uint8_t opacity) override;
    /// The view in world coordinates.
    engine::Rect getViewRect() const;
    engine::Node* getContainer() const { return container; }
    IndicatorNode* getIndicator() const { return indicator; }

    /// Stops any glide and places the content at `offset` at once (keyboard movement).
    void jumpToOffset(const engine::Vec2& offset);

    /// The per-frame settle: glide, bounce back, stop when at rest with a whole-number offset.
    void updatePosition(float dt);
    bool isSettling() const;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }
    /// A wheel over the view adds to the glide towards the turned direction and is not passed on.
    void onMouseScroll(engine::EventMouse* event);

    /// Clips to the view (plus `clipExtension`) around the children when `clippingToBounds`.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
               uint32_t parentFlags) override;
    void onBeforeDraw(engine::Renderer& renderer);
    void onAfterDraw(engine::Renderer& renderer);

    // State, in seconds, units and units per frame at 60 frames per second.
    double touchBeganTime = 0.0;
    double lastMoveTime = 0.0;
    bool stalled = false;
    uint8_t fingerDown = 0;
    bool bounceable = true;
    bool clippingToBounds = true;
    bool scissorRestored = false;
    float decelerationBase = 0.96f;
    Direction direction = Direction::BOTH;
    IndicatorNode* indicator = nullptr;
    engine::Node* container = nullptr;
    engine::Vec2 velocity;
    engine::Vec2 touchBeganPoint;
    engine::Vec2 touchPoint;
    engine::Vec2 offset;
    engine::Size viewSize;
    engine::Rect parentScissorRect;
    /// Added to the clip rectangle's size (the origin stays): (0, 60) shows 60 units above the view.
    engine::Size clipExtension;
    std::vector<engine::Touch*> touches;

  protected:
    ScrollLayer() = default;

  private:
    static double now();
    /// min(win width, win height) / 640.
    static float screenFactor();
    bool allows(int axis) const;
    void startSettle();
    void stopSettle();

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::RefPtr<engine::EventListenerMouse> mouseListener_;
    engine::RefPtr<engine::EventListenerCustom> stopListener_;
};

}  // namespace my
