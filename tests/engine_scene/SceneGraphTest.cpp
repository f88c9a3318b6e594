// Drawing order, tags, cascading colour and opacity, transforms and the enter/exit lifecycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Draws nothing; writes its name into the log when drawn.
class RecordingNode : public Node {
  public:
    // The constructor is private, so a node is held by a RefPtr from the moment it exists. The log
    // is only borrowed and must outlive every node that may still be drawn.
    static RefPtr<RecordingNode> create(std::string name, std::vector<std::string>* log) {
        return RefPtr<RecordingNode>(new RecordingNode(std::move(name), log));
    }
    void draw(Renderer&, const AffineTransform&, uint32_t) override { log_->push_back(name_); }

  private:
    RecordingNode(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    std::string name_;
    std::vector<std::string>* log_;
};

// Runs one full visit from the root with an identity transform and no flags. The visit also sorts
// the children, so the recording nodes log their names in the order of their z and arrival at that
// moment.
void drawOrder(Node& root) {
    Renderer renderer;
    root.visit(renderer, AffineTransform::identity(), 0);
}

// Rotations go through floating-point sines and cosines, so points are compared to within a
// thousandth of a unit instead of exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST(SceneGraph, ChildrenDrawByZThenArrivalAroundTheParent) {
    std::vector<std::string> log;
    auto root = RecordingNode::create("root", &log);
    root->addChild(RecordingNode::create("a0", &log), 0);
    root->addChild(RecordingNode::create("b-1", &log), -1);
    root->addChild(RecordingNode::create("c2", &log), 2);
    root->addChild(RecordingNode::create("d0", &log), 0);
    root->addChild(RecordingNode::create("e-1", &log), -1);
    auto nested = RecordingNode::create("f0", &log);
    // A z order ranks a node only among its siblings. Even at -5 this child stays inside its
    // parent's turn: it draws just before f0, yet after a0 and d0.
    nested->addChild(RecordingNode::create("f0.child-5", &log), -5);
    root->addChild(nested, 0);

    drawOrder(*root);
    // The -1 group comes first, b before e by arrival, then the root itself, then the z 0 group in
    // arrival order with f0's subtree as one block, and c2 last.
    EXPECT_EQ(log, (std::vector<std::string>{"b-1", "e-1", "root", "a0", "d0", "f0.child-5", "f0", "c2"}));
}

TEST(SceneGraph, ReorderingAndArrivalChangeTheOrder) {
    std::vector<std::string> log;
    auto root = Node::create();
    auto a = RecordingNode::create("a", &log);
    auto b = RecordingNode::create("b", &log);
    auto c = RecordingNode::create("c", &log);
    root->addChild(a);
    root->addChild(b);
    root->addChild(c);

    // Setting a z again moves the node to the end of its z group.
    a->setLocalZOrder(0);
    drawOrder(*root);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a"}));

    log.clear();
    // An arrival of 0 puts c ahead of a, which got a later arrival when its z was set again. With
    // b moved up to z 1, the z 0 group is c, a and b follows it.
    c->setOrderOfArrival(0);
    root->reorderChild(b, 1);
    drawOrder(*root);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "b"}));
}

TEST(SceneGraph, ManyMovesKeepTheOrderOfZThenArrivalStably) {
    auto root = Node::create();
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 40; ++i) {
        nodes.push_back(Node::create());
        // The formula deals z values from -2 to 2 in a mixed order: i = 0, 1, 2, 3, 4 give -2, 0,
        // 2, -1, 1. The list is therefore out of order before the first visit, with eight nodes in
        // each z group.
        root->addChild(nodes.back(), (i * 7) % 5 - 2);
    }
    Renderer renderer;
    auto sortedNow = [&] {
        // What a stable sort by (z, arrival) of the list as it stands gives.
        std::vector<RefPtr<Node>> expected = root->getChildren();
        // The expectation is built from a copy taken before the visit, because the visit reorders
        // the node's own list. A stable sort leaves nodes with equal z and arrival in their
        // present order, and the engine must do the same.
        std::stable_sort(expected.begin(), expected.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
            if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
            return a->getOrderOfArrival() < b->getOrderOfArrival();
        });
        root->visit(renderer, AffineTransform::identity(), 0);
        EXPECT_EQ(root->getChildren(), expected);
    };
    sortedNow();
    // Moves to other z groups, arrivals set back (some equal, which keeps their order) and removals.
    for (int i = 0; i < 40; i += 3) nodes[size_t(i)]->setLocalZOrder(i % 3);
    // Each index here is odd, so all ten nodes get arrival 1. Nodes 1, 9, 21 and 33 are all at z 0
    // by now and tie completely, which leaves only their place in the list to order them.
    for (int i = 1; i < 40; i += 4) nodes[size_t(i)]->setOrderOfArrival(uint64_t(i % 2));
    // The vector still holds a reference, so the node survives its removal and can be added again.
    // At z -3 it sorts below all the others.
    root->removeChild(nodes[10]);
    root->addChild(nodes[10], -3);
    sortedNow();
}

TEST(SceneGraph, InvisibleNodesHideTheirSubtree) {
    std::vector<std::string> log;
    auto root = Node::create();
    auto hidden = RecordingNode::create("hidden", &log);
    hidden->addChild(RecordingNode::create("inside", &log));
    // The flag is set on the parent alone. The child inside keeps its own visible flag and is
    // skipped only because the visit never goes down into a hidden node.
    hidden->setVisible(false);
    root->addChild(hidden);
    root->addChild(RecordingNode::create("shown", &log));
    drawOrder(*root);
    EXPECT_EQ(log, (std::vector<std::string>{"shown"}));
}

TEST(SceneGraph, TagsFindAndRemoveChildren) {
    auto root = Node::create();
    auto first = Node::create();
    auto second = Node::create();
    EXPECT_EQ(first->getTag(), Node::INVALID_TAG);
    root->addChild(first, 0, 7);
    // Two children may share a tag. A lookup then gives the first match, which is the one added
    // first here.
    root->addChild(second, 0, 7);
    EXPECT_EQ(root->getChildByTag(7), first.get());
    EXPECT_EQ(root->getChildByTag(8), nullptr);

    // A node retagged -1 is no longer found; the next one with the tag is.
    first->setTag(-1);
    EXPECT_EQ(root->getChildByTag(7), second.get());

    // Only the second child still has tag 7, so it is the one removed, and the retagged first
    // child is what the count of 1 refers to.
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);

    // A child that already has a parent is not added twice.
    auto other = Node::create();
    // The add is refused without moving the child: it keeps root as its parent and the other node
    // stays empty. To move a child, remove it from its old parent first.
    other->addChild(first);
    EXPECT_EQ(first->getParent(), root.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST(SceneGraph, RemovingAChildReleasesIt) {
    // The destructor raises the flag, so the test can see the exact moment at which the last
    // reference goes.
    struct Watched : Node {
        explicit Watched(bool* gone) : gone_(gone) {}
        ~Watched() override { *gone_ = true; }
        bool* gone_;
    };
    bool gone = false;
    auto root = Node::create();
    // No RefPtr is kept here, so the parent holds the only reference and removing the child
    // destroys it. The flag is declared before the root because it must still exist when the node
    // dies.
    root->addChild(new Watched(&gone));
    EXPECT_FALSE(gone);
    root->removeAllChildren();
    EXPECT_TRUE(gone);
}

TEST(SceneGraph, OpacityAndColourCascadeOnlyWhenEnabled) {
    struct Case {
        bool cascade;
        uint8_t parentOpacity;
        uint8_t childOpacity;
        uint8_t expectedChild;
        uint8_t expectedGrandchild;  // grandchild opacity 255, its parent (the child) cascades
    };
    // A displayed opacity is the node's own value times the parent's displayed value over 255: 128
    // * 128 / 255 gives 64. In the last row the parent does not pass its 128 on, so the child
    // shows its own 200, and the grandchild shows 255 * 200 / 255 = 200 because the child still
    // cascades.
    const Case cases[] = {
        {true, 128, 255, 128, 128},
        {true, 128, 128, 64, 64},
        {true, 0, 255, 0, 0},
        {false, 128, 200, 200, 200},
    };
    for (const Case& c : cases) {
        auto parent = Node::create();
        auto child = Node::create();
        auto grandchild = Node::create();
        child->setCascadeOpacityEnabled(true);
        child->addChild(grandchild);
        parent->addChild(child);
        parent->setCascadeOpacityEnabled(c.cascade);
        child->setOpacity(c.childOpacity);
        // The parent's opacity is set last, with the tree already built, so the change has to
        // travel down two levels to reach the grandchild.
        parent->setOpacity(c.parentOpacity);
        EXPECT_EQ(child->getDisplayedOpacity(), c.expectedChild) << int(c.parentOpacity) << " " << c.cascade;
        EXPECT_EQ(grandchild->getDisplayedOpacity(), c.expectedGrandchild);
        // Cascading changes only the displayed value. The child's own opacity stays as it was set,
        // so it can be shown again once the parent's influence ends.
        EXPECT_EQ(child->getOpacity(), c.childOpacity);
    }

    auto parent = Node::create();
    auto child = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 128, 0});
    child->setColor({128, 255, 255});
    // Added after the parent's colour was set: the child takes it on at once.
    parent->addChild(child);
    // Each channel is multiplied on its own: red 255 * 128 / 255 = 128, green 128 * 255 / 255 =
    // 128, blue 0.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 128, 0}));
    // Switching the cascade off must refresh the children at once, or the child would go on
    // showing the mixed colour.
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 255, 255}));
}

TEST(SceneGraph, AMovedChildLosesTheOldParentsCascade) {
    // Faded out under one parent, then shown under another that does not cascade.
    auto faded = Node::create();
    faded->setCascadeOpacityEnabled(true);
    faded->setCascadeColorEnabled(true);
    faded->setOpacity(0);
    faded->setColor({0, 0, 0});
    auto child = Node::create();
    child->setOpacity(200);
    faded->addChild(child);
    ASSERT_EQ(child->getDisplayedOpacity(), 0);

    // The local reference keeps the child alive between the two parents, and passing false skips
    // the cleanup since the node is going to be used again.
    child->removeFromParentAndCleanup(false);
    auto plain = Node::create();
    plain->addChild(child);
    // The child's own 200 returns although the new parent cascades nothing. A displayed value left
    // over from the old parent would keep the child at 0, out of sight.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 255, 255}));
}

TEST(SceneGraph, NodesFindTheSceneAtTheirRoot) {
    auto scene = Scene::create();
    auto layer = Layer::create();
    auto leaf = Node::create();
    layer->addChild(leaf);
    EXPECT_EQ(leaf->getScene(), nullptr);  // the tree has no scene yet
    scene->addChild(layer);
    EXPECT_EQ(leaf->getScene(), scene.get());
    EXPECT_EQ(scene->getScene(), scene.get());
    // Only the layer is detached, yet the leaf below it must lose the scene too, so the answer has
    // to follow the whole chain of parents.
    layer->removeFromParent();
    EXPECT_EQ(leaf->getScene(), nullptr);
}

TEST(SceneGraph, TransformsFollowAnchorScaleAndClockwiseRotation) {
    auto parent = Node::create();
    parent->setPosition(100.f, 50.f);
    auto child = Node::create();
    child->setContentSize({40.f, 20.f});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10.f, 10.f);
    parent->addChild(child);

    // The anchor (the box centre) sits at the position.
    expectNear(child->convertToWorldSpace({20.f, 10.f}), {110.f, 60.f});
    // The anchor lies 20 right of and 10 above the corner, and it sits at (110, 60) in the world,
    // so the corner is at (90, 50).
    expectNear(child->convertToWorldSpace({0.f, 0.f}), {90.f, 50.f});
    // This variant measures from the anchor point, so its zero is the node's position and not the
    // corner of its box.
    expectNear(child->convertToWorldSpaceAR({0.f, 0.f}), {110.f, 60.f});

    child->setScale(2.f, 3.f);
    // Scaling leaves the anchor at (110, 60) and stretches the distance to the corner: 20 * 2 = 40
    // to the left and 10 * 3 = 30 down, which gives (70, 30).
    expectNear(child->convertToWorldSpace({0.f, 0.f}), {70.f, 30.f});
    child->setScale(1.f);

    // 90 degrees clockwise: the box's right edge points down.
    child->setRotation(90.f);
    // The middle of the right edge is 20 right of the anchor. With y pointing up, a clockwise
    // quarter turn puts it 20 below, at (110, 40).
    expectNear(child->convertToWorldSpace({40.f, 10.f}), {110.f, 40.f});
    expectNear(child->convertToNodeSpace({110.f, 40.f}), {40.f, 10.f});
    // The bounding box is that of the turned node in its parent's space, so the 40 by 20 content
    // comes out 20 wide and 40 high.
    const Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20.f, 1e-3f);
    EXPECT_NEAR(box.size.height, 40.f, 1e-3f);

    // Ignoring the anchor, the position is the bottom-left corner; scale still acts around it.
    auto layerLike = Node::create();
    layerLike->setContentSize({100.f, 100.f});
    layerLike->setAnchorPoint({0.5f, 0.5f});
    layerLike->setIgnoreAnchorPointForPosition(true);
    layerLike->setPosition(10.f, 20.f);
    expectNear(layerLike->convertToWorldSpace({0.f, 0.f}), {10.f, 20.f});
    layerLike->setScale(0.5f);
    // The centre stays at (10 + 50, 20 + 50) = (60, 70) while the half size shrinks from 50 to 25,
    // so the corner moves to (35, 45).
    expectNear(layerLike->convertToWorldSpace({0.f, 0.f}), {35.f, 45.f});
}

TEST(SceneGraph, AffineTransformInverseAndOrder) {
    const AffineTransform move = AffineTransform::translation(5.f, 0.f);
    const AffineTransform twice = AffineTransform::scale(2.f, 2.f);
    // The right operand applies first.
    expectNear((move * twice).apply({1.f, 1.f}), {7.f, 2.f});
    // The point moves first to (6, 1) and is then doubled to (12, 2), whereas the product above
    // doubles before it moves.
    expectNear((twice * move).apply({1.f, 1.f}), {12.f, 2.f});
    const AffineTransform t = AffineTransform::rotation(30.f) * move * twice;
    expectNear(t.inverted().apply(t.apply({3.f, -4.f})), {3.f, -4.f});
    // A zero scale flattens an axis and has no inverse. The identity is returned in its place, so
    // callers get finite numbers and not a division by zero.
    EXPECT_EQ(AffineTransform::scale(0.f, 1.f).inverted(), AffineTransform::identity());
}

class LifecycleTest : public scene_test::DirectorFixture {
  protected:
    std::vector<std::string> log;  // outlives the scene's exit at tear-down
};

TEST_F(LifecycleTest, ChildrenEnterAndExitWithTheRunningScene) {
    auto scene = scene_test::LoggingScene::create("scene", &log);
    auto layer = Layer::create();
    // A new layer already has the visible size before it joins a scene, so children can be laid
    // out against it at once.
    EXPECT_EQ(layer->getContentSize(), director().getVisibleSize());
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    scene->addChild(layer);
    // Joining a scene that is not yet running does not start the layer. It starts when the scene
    // itself enters.
    EXPECT_FALSE(layer->isRunning());
    start(scene);
    EXPECT_TRUE(layer->isRunning());

    auto late = Node::create();
    layer->addChild(late);
    EXPECT_TRUE(late->isRunning());
    late->removeFromParent();
    EXPECT_FALSE(late->isRunning());
    // A scene started without a transition gets both enter calls in a row. Adding and removing
    // nodes below it causes no further calls on the scene.
    EXPECT_EQ(log, (std::vector<std::string>{"scene:enter", "scene:enterDone"}));
}
