// Nodes kept for reuse: free once they have left their parent, made anew only when all are in use.

#include <gtest/gtest.h>

#include "engine/ActionInterval.h"
#include "engine/NodePool.h"

using namespace engine;

namespace {

TEST(NodePool, ReusesANodeThatLeftItsParentAndMakesOneWhenAllAreInUse) {
    auto parent = Node::create();
    NodePool<Node> pool;
    int made = 0;
    auto make = [&](NodePool<Node>::Item& item) {
        ++made;
        item.node = Node::create();
        item.actions[0] = DelayTime::create(1.f);
    };
    auto* first = pool.acquire(make);
    ASSERT_TRUE(first && first->node && first->actions[0]);
    parent->addChild(first->node);
    auto* second = pool.acquire(make);
    ASSERT_TRUE(second);
    EXPECT_NE(second->node, first->node);
    EXPECT_EQ(made, 2);

    Node* kept = first->node.get();
    Action* keptAction = first->actions[0].get();
    first->node->removeFromParent();
    auto* again = pool.acquire(make);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->node.get(), kept);
    EXPECT_EQ(again->actions[0].get(), keptAction);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(pool.size(), 2u);
}

TEST(NodePool, ANodeThatCannotBeMadeLeavesNoItem) {
    NodePool<Node> pool;
    EXPECT_EQ(pool.acquire([](NodePool<Node>::Item&) {}), nullptr);
    EXPECT_EQ(pool.size(), 0u);
    // The next attempt tries to make one again.
    EXPECT_TRUE(pool.acquire([](NodePool<Node>::Item& item) { item.node = Node::create(); }));
}

}  // namespace
