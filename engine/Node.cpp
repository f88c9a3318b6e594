/*
 * Maintains a tree in which parents hold references to their children and children point back with
 * a bare pointer. Colour and opacity are pushed down the tree when they change, transforms are
 * computed on request, and sorting waits until a visit or an explicit call. Actions, timers and
 * listeners live in managers reached through the director and are filed under the node's address.
 * `running_` decides whether new ones start paused, and entering or leaving resumes or pauses
 * them. Lifecycle calls walk a snapshot of the children, so handlers may change the tree.
 */
#include "engine/Node.h"

#include <algorithm>
#include <memory>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

namespace {

// Shared by all nodes; each number handed out is larger than the one before, which settles the
// order among equal z.
uint64_t nextOrderOfArrival = 1;

uint8_t multiply(uint8_t a, uint8_t b) {
    // The product is an int, so it can't wrap, and the division rounds down: 128 * 128 / 255 gives
    // 64. A factor of 255 leaves the other value unchanged.
    return static_cast<uint8_t>(a * b / 255);
}

}  // namespace

Node::Node() = default;

RefPtr<Node> Node::create() {
    RefPtr<Node> node(new Node);
    return node->init() ? node : nullptr;
}

Node::~Node() {
    // Children may outlive the parent through other references and must not keep a pointer to it.
    for (auto& child : children_) child->parent_ = nullptr;
    // The managers know this node by its bare address, so their entries have to go before the
    // memory does. With no director there is nothing to clear.
    if (Director* director = Director::peekInstance()) {
        director->getScheduler().unscheduleAllForTarget(this);
        director->getEventDispatcher().removeEventListenersForTarget(this);
        director->getActionManager().removeAllActionsFromTarget(this);
    }
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    // 255 is the neutral factor for a node without a cascading parent.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacityEnabled_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiply(realOpacity_, parentOpacity);
    updateColor();
    if (cascadeOpacityEnabled_) {
        // Passes on the displayed value, not the own one, so fades multiply down the tree: 128
        // under a displayed 128 shows as 64.
        for (auto& child : children_) child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    // `Color3B{}` plays the part that 255 has for opacity.
    updateDisplayedColor(parent_ && parent_->cascadeColorEnabled_ ? parent_->displayedColor_ : Color3B{});
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = {multiply(realColor_.r, parentColor.r), multiply(realColor_.g, parentColor.g),
                       multiply(realColor_.b, parentColor.b)};
    updateColor();
    if (cascadeColorEnabled_) {
        for (auto& child : children_) child->updateDisplayedColor(displayedColor_);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacityEnabled_ == enabled) return;
    cascadeOpacityEnabled_ = enabled;
    // Switching off recomputes the children too, or they would keep the last inherited fade. Their
    // own opacity is untouched either way.
    for (auto& child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColorEnabled_ == enabled) return;
    cascadeColorEnabled_ = enabled;
    for (auto& child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B{});
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    if (parent_) {
        // A node moved to a new z joins the end of its new z group.
        orderOfArrival_ = nextOrderOfArrival++;
        // Only marks the order as stale; several changes in one frame then cost a single sort.
        parent_->reorderChildDirty_ = true;
    }
}

void Node::setOrderOfArrival(uint64_t order) {
    orderOfArrival_ = order;
    if (parent_) parent_->reorderChildDirty_ = true;
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent is ignored, not moved: remove it from the old parent
    // first. The shorter overloads pass null on to this check.
    if (!child || child->parent_ || child == this) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    children_.emplace_back(child);
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->parent_ = this;
    reorderChildDirty_ = true;
    // Also when not cascading: a child moved from a faded parent must not keep that fade.
    child->updateDisplayedOpacity(cascadeOpacityEnabled_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColorEnabled_ ? displayedColor_ : Color3B{});
    // Comes last so that enter handlers already see the parent, z and displayed colour.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    RefPtr<Node> child = children_[index];  // alive until its exit calls are done
    if (running_) {
        // The exit calls and cleanup run while `parent_` is still set, so handlers can still reach
        // the parent and the scene.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // The exit calls may have changed the list, so look the child up again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // Not found means that a handler has already removed the child, and nothing is left to erase.
    if (it != children_.end()) children_.erase(it);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Takes the whole list away first: exit handlers see a node without children, and any child
    // they add goes into the fresh list and survives.
    std::vector<RefPtr<Node>> children = std::move(children_);
    children_.clear();
    for (auto& child : children) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::sortAllChildren() {
    if (!reorderChildDirty_) return;
    // A stable insertion sort: the list is nearly in order (a few children added or moved since
    // the last sort), and unlike a library stable sort it needs no buffer every frame.
    auto before = [](const Node& a, const Node& b) {
        if (a.localZOrder_ != b.localZOrder_) return a.localZOrder_ < b.localZOrder_;
        return a.orderOfArrival_ < b.orderOfArrival_;
    };
    for (size_t i = 1; i < children_.size(); ++i) {
        // A child not before its left neighbour stays put, so a list already in order costs one
        // comparison per child.
        if (!before(*children_[i], *children_[i - 1])) continue;
        RefPtr<Node> moving = std::move(children_[i]);
        size_t j = i;
        // With z values 0, 1, 2 and a newly added 1, the 2 shifts right and the new child stops
        // after the older 1, whose arrival number is smaller. References are moved, not copied.
        for (; j > 0 && before(*moving, *children_[j - 1]); --j) children_[j] = std::move(children_[j - 1]);
        children_[j] = std::move(moving);
    }
    reorderChildDirty_ = false;
}

Action* Node::runAction(Action* action) {
    // An action started on a node that is not running is added paused; `onEnter` resumes it.
    Director::getInstance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // Looks the action up by its pointer alone, whereas removal by tag is limited to this node.
    Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The node stays alive through its own update even if that removes it from its parent.
    Director::getInstance().getScheduler().scheduleUpdate(
        this, priority,
        [this](float dt) {
            RefPtr<Node> keep(this);
            update(dt);
        },
        !running_);
}

void Node::unscheduleUpdate() {
    Director::getInstance().getScheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                    const std::string& key) {
    Director::getInstance().getScheduler().schedule(
        [this, callback = std::move(callback)](float dt) {
            // The callback may drop the last reference to the node, so one is held for the call.
            // The lambda itself captures a bare `this`, so a waiting timer doesn't keep the node
            // alive.
            RefPtr<Node> keep(this);
            callback(dt);
        },
        this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Repeat counts the calls after the first, so 0 means a single call.
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

void Node::pause() {
    Director& director = Director::getInstance();
    // Affects this node only; `onExit` and `onEnter` carry the pause and resume down the tree by
    // calling the children.
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
    director.getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director& director = Director::getInstance();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
    director.getEventDispatcher().resumeEventListenersForTarget(this);
}

// The snapshot holds references, so a child removed by a sibling's handler stays alive until the
// walk ends. With `stillChild` true such a child is skipped.
template <class Visit>
void Node::forEachChildOfNow(Visit visit, bool stillChild) {
    if (children_.empty()) return;
    // The children as they are now: a child's call may add or remove siblings. Each depth of the
    // tree keeps its list, so entering and leaving nodes allocates nothing once warm.
    static std::vector<std::unique_ptr<std::vector<RefPtr<Node>>>> lists;
    // Counts the walks in progress; a nested walk takes the next list instead of overwriting the
    // one its caller is iterating.
    static size_t depth = 0;
    if (depth == lists.size()) lists.push_back(std::make_unique<std::vector<RefPtr<Node>>>());
    // Each list sits behind a `unique_ptr`, so this reference stays valid when a deeper walk makes
    // `lists` grow.
    std::vector<RefPtr<Node>>& now = *lists[depth++];
    now.assign(children_.begin(), children_.end());
    for (auto& child : now) {
        if (!stillChild || child->parent_ == this) visit(*child);
    }
    // Drops the references but keeps the capacity. The depth goes down only afterwards, so a walk
    // started by a child's destructor can't take this list while it is being cleared.
    now.clear();
    --depth;
}

void Node::onEnter() {
    // Set before the children are walked: a child added by a sibling's enter handler is entered at
    // once by `insertChild` and, being absent from the snapshot, is not entered twice.
    running_ = true;
    resume();
    forEachChildOfNow([](Node& child) { child.onEnter(); }, true);
}

void Node::onEnterTransitionDidFinish() {
    forEachChildOfNow([](Node& child) { child.onEnterTransitionDidFinish(); }, true);
}

void Node::onExitTransitionDidStart() {
    forEachChildOfNow([](Node& child) { child.onExitTransitionDidStart(); }, true);
}

void Node::onExit() {
    // Cleared first, so a child added during the exit walk is not entered.
    running_ = false;
    pause();
    forEachChildOfNow([](Node& child) { child.onExit(); }, true);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Passes false so that a child detached by a sibling's cleanup still gets its own.
    forEachChildOfNow([](Node& child) { child.cleanup(); }, false);
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 ap = getAnchorPointInPoints();
    // Scale, then rotate clockwise, around the anchor; then move the anchor to the position.
    AffineTransform t = AffineTransform::scale(scaleX_, scaleY_);
    if (rotation_ != 0.f) t = AffineTransform::rotation(rotation_) * t;
    Vec2 at = position_;
    if (ignoreAnchorPointForPosition_) at = at + ap;
    // Example: size 100 x 50, anchor (0.5, 0.5), scale 2, position (300, 200). The anchor (50, 25)
    // scales to (100, 50), so the translation is (200, 150) and the anchor lands on the position.
    const Vec2 moved = t.applyToVector(ap);
    t.tx = at.x - moved.x;
    t.ty = at.y - moved.y;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Ancestors multiply from the left, nearest first, so the node's own transform applies first.
    // Nothing is cached; the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // Adding the anchor offset makes (0, 0) stand for the anchor, wherever it sits in the content
    // box.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.getLocation());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0.f, 0.f, contentSize_.width, contentSize_.height});
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint32_t parentFlags) {
    // A hidden node skips its whole subtree and the sort; the dirty flag stays set until it is
    // visited while visible.
    if (!visible_) return;
    const AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    // Must come before the loops, which rely on all negative z values being at the front.
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, nodeToWorld, parentFlags);
    }
    draw(renderer, nodeToWorld, parentFlags);
    // Goes on from the same index: for z values -1, 0, 3 the first child is drawn, then this node,
    // then the other two.
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, nodeToWorld, parentFlags);
}

// A plain node adds no commands and serves to group and transform its children.
void Node::draw(Renderer&, const AffineTransform&, uint32_t) {}

}  // namespace engine
