#pragma once
// The scene-graph node: transform, colour and opacity, children ordered by (z, arrival), actions,
// scheduled callbacks and the enter/exit lifecycle. World space has y up; a child's position is
// measured from its parent's bottom-left corner.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

class Node : public Ref {
  public:
    /// Tag of a node or action that has none.
    static constexpr int INVALID_TAG = -1;

    static RefPtr<Node> create();
    ~Node() override;

    /// Initialisation run by `create`; false makes `create` return an empty pointer.
    virtual bool init() { return true; }

    // Geometry -------------------------------------------------------------------------------
    /// Where the anchor point sits in the parent's space (the bottom-left corner when the node
    /// ignores its anchor for positioning).
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    /// Anchor as a fraction of the content size; scale and rotation act around it.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    /// The x scale (use getScaleX/getScaleY when they differ).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    /// Rotation in degrees, positive clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Colour and opacity (bytes) -------------------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    /// Own opacity multiplied by the parent's displayed opacity when the parent cascades.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    /// When on, children multiply their opacity (colour) by this node's displayed value.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }
    /// Recomputes the displayed values from the parent's displayed values.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Identity ---------------------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    /// Free pointer for the owner; not owned. Subclasses may react to it.
    virtual void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Ordering ---------------------------------------------------------------------------------
    /// Order among siblings: lower z draws first; equal z draws in order of arrival.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setOrderOfArrival(uint64_t order);
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    /// Render order across the whole frame: commands are sorted by it first.
    virtual void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }

    // Children -----------------------------------------------------------------------------------
    /// Adds and retains `child` (which must have no parent). A running parent enters it.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// Removes and releases `child`; `cleanup` also stops its actions and scheduled callbacks.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    /// First child with this tag, or null.
    Node* getChildByTag(int tag) const;
    /// Children in drawing order once sorted (sorting happens at the next visit or on demand).
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// The scene at the root of this node's tree (the node itself when it is a scene), or null.
    Scene* getScene() const;
    /// Sorts the children by (z, arrival) if anything changed.
    virtual void sortAllChildren();

    // Actions ------------------------------------------------------------------------------------
    /// Starts `action` on this node (retained by the action manager); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Scheduling ---------------------------------------------------------------------------------
    /// Calls `update(dt)` every frame (dt in seconds); lower priority values run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    /// Calls `callback(dt)` every `interval` seconds (0 = every frame), `repeat` more times after
    /// the first call (-1 = forever), first after `delay` seconds. Replaces an earlier `key`.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                  const std::string& key);
    /// Calls `callback` once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    /// Pauses (resumes) this node's actions, scheduled callbacks and event listeners.
    void pause();
    void resume();

    // Lifecycle ----------------------------------------------------------------------------------
    /// Called when the node joins the running scene (children after the parent).
    virtual void onEnter();
    /// Called when the transition into the node's scene has finished.
    virtual void onEnterTransitionDidFinish();
    /// Called when a transition out of the node's scene starts.
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene.
    virtual void onExit();
    /// Stops actions and scheduled callbacks, recursively.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Transforms ---------------------------------------------------------------------------------
    /// Node space (bottom-left of the content box at the origin) to the parent's space.
    virtual AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Like convertToWorldSpace but `nodePoint` is relative to the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    /// The content box in the parent's space (axis-aligned bounds after rotation).
    Rect getBoundingBox() const;

    // Drawing ------------------------------------------------------------------------------------
    /// Visits the subtree when visible: children with z < 0, then `draw`, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint32_t parentFlags);
    /// Adds this node's render commands; `nodeToWorld` maps node space to world space.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t flags);

  protected:
    Node();
    /// Called whenever the displayed colour or opacity changed (sprites refresh their quads).
    virtual void updateColor() {}

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    bool ignoreAnchorPointForPosition_ = false;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;
    Color3B realColor_;
    Color3B displayedColor_;
    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeOpacityEnabled_ = false;
    bool cascadeColorEnabled_ = false;

  private:
    /// Calls `visit` on each child of the list as it is now (with `stillChild`, only on those that
    /// are still children when their turn comes).
    template <class Visit>
    void forEachChildOfNow(Visit visit, bool stillChild);
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);

    int tag_ = INVALID_TAG;
    void* userData_ = nullptr;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    float globalZOrder_ = 0.f;
    std::vector<RefPtr<Node>> children_;
    Node* parent_ = nullptr;
    bool reorderChildDirty_ = false;
    bool running_ = false;
};

}  // namespace engine
