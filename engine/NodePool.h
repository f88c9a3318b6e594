#pragma once
// Nodes kept for reuse by effects that come and go many times a second, with the actions made
// for them. A node is free again once it has left its parent: effects that remove themselves when
// done return to the pool by themselves, and a reused node is added and started as a new one.

#include <deque>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

template <class T>
class NodePool {
  public:
    struct Item {
        RefPtr<T> node;
        /// Made once with the node and run again on every use.
        RefPtr<Action> actions[2];
    };

    /// A free item; when every item is in use, `make(item)` fills a new one. Null when `make` left
    /// the node empty.
    template <class Make>
    Item* acquire(Make&& make) {
        for (Item& item : items_)
            if (!item.node->getParent()) return &item;
        Item& item = items_.emplace_back();
        make(item);
        if (item.node) return &item;
        items_.pop_back();
        return nullptr;
    }
    size_t size() const { return items_.size(); }

  private:
    std::deque<Item> items_;  ///< items keep their place as the pool grows
};

}  // namespace engine
