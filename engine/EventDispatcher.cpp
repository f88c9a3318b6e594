/*
 * Keeps the registered listeners in one list and delivers touch, key, mouse and custom events to
 * them. Registering stores a listener's node, owner and priority; a dispatch turns these into a
 * sorted list of its own and checks each listener again just before its callback. Removing clears
 * a flag at once, while the entry itself leaves the list only when no dispatch is running, so a
 * callback can drop listeners without upsetting the loops. A touch goes to the one-by-one
 * listeners first, which may claim and swallow it; what is left goes to the all-at-once listeners
 * together.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/Director.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerMouse.h"
#include "engine/EventListenerTouch.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {

namespace {

// A node counts as its own descendant; a null `node` gives false.
bool isDescendantOf(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// One hidden ancestor is enough to hide the node, so the walk goes up to the root.
bool isShownAndRunning(const Node* node) {
    if (!node->isRunning()) return false;
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// Draw-order positions of some nodes, sorted by node for lookup; -1 for a node not drawn.
using Ranks = std::vector<std::pair<const Node*, int>>;

// The result may be the end or the entry of another node when `node` is missing, so a caller that
// is not sure of it has to compare. std::less is used because a plain < on unrelated pointers has
// no guaranteed order.
Ranks::iterator findRank(Ranks& ranks, const Node* node) {
    return std::lower_bound(ranks.begin(), ranks.end(), node, [](const auto& r, const Node* n) {
        return std::less<const Node*>()(r.first, n);
    });
}

// Numbers the visible nodes of `node`'s subtree in drawing order, keeping the numbers of the
// nodes in `ranks` only, so that the walk allocates nothing.
void rankInDrawOrder(Node* node, Ranks& ranks, int& next) {
    // Nothing under a hidden node gets a number; those entries keep their -1.
    if (!node->isVisible()) return;
    // The two loops below rely on the children with negative z coming first.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        rankInDrawOrder(children[i], ranks, next);
    // The node comes after its children of negative z and before the others: with children at z
    // -1, 0 and 2 the numbers are 0 for the first, 1 for the node, then 2 and 3.
    const int at = next++;
    // A node with several listeners has several entries, and only the first is numbered. Lookups
    // land on that same first entry, so the listeners of one node share a rank.
    if (auto it = findRank(ranks, node); it != ranks.end() && it->first == node) it->second = at;
    for (; i < children.size(); ++i) rankInDrawOrder(children[i], ranks, next);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// A listener that is still registered is left as it was; it must be removed before it can move to
// another node.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->owner_ = node;
    listener->fixedPriority_ = 0;
    listener->paused_ = false;
    addListener(listener);
}

// Priority 0 is refused because it marks scene-graph listeners, and `ordered` splits the fixed
// ones into below and above zero. The owner serves removal by target only: with `node_` null,
// neither visibility nor pausing by target affects the listener.
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority, Node* owner) {
    if (!listener || priority == 0 || listener->registered_) return;
    listener->node_ = nullptr;
    listener->owner_ = owner;
    listener->fixedPriority_ = priority;
    listener->paused_ = false;
    addListener(listener);
}

RefPtr<EventListenerCustom> EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback, Node* owner) {
    auto listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1, owner);
    return listener;
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

// `isAvailable` refuses the listener from here on, even in a dispatch that already holds it in its
// list.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    listener->registered_ = false;
    compact();
}

// Matches by owner, so fixed-priority listeners that were given one go too. The recursive case
// climbs from the owner through its parents, so it must run while the subtree is still linked
// together.
void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    bool found = false;
    for (auto& l : listeners_) {
        if (l->registered_ && l->owner_ &&
            (l->owner_ == node || (recursive && isDescendantOf(l->owner_, node)))) {
            l->registered_ = false;
            found = true;
        }
    }
    if (found) compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) l->registered_ = false;
    compact();
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node, bool recursive) {
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node, bool recursive) {
    setPausedForTarget(node, recursive, false);
}

// Matches by `node_`, not by owner, so fixed-priority listeners are never paused here.
void EventDispatcher::setPausedForTarget(const Node* node, bool recursive, bool paused) {
    for (auto& l : listeners_) {
        if (l->registered_ && l->node_ && (l->node_ == node || (recursive && isDescendantOf(l->node_, node))))
            l->paused_ = paused;
    }
}

void EventDispatcher::compact() {
    // During a dispatch the loops hold their own references; the list is tidied afterwards.
    if (dispatching_ > 0) return;
    // The references move here first and are released on return, when the list is whole again.
    // Releasing one may destroy a listener with all its callbacks captured, and that can lead back
    // into this class.
    std::vector<RefPtr<EventListener>> dropped;
    for (auto& l : listeners_) {
        if (!l->registered_) dropped.push_back(std::move(l));
    }
    std::erase(listeners_, nullptr);
}

// Asked right before each callback, since an earlier callback of the same event may have removed,
// disabled, paused or hidden a listener.
bool EventDispatcher::isAvailable(const EventListener& listener) const {
    if (!listener.registered_ || !listener.enabled_ || listener.paused_) return false;
    return !listener.node_ || isShownAndRunning(listener.node_);
}

// Gives negative priorities in rising order, then scene-graph listeners from the topmost node
// down, then positive priorities: fixed 1, -2 and -1 with one node listener come out as -2, -1,
// node, 1. The references keep a listener alive when its own callback removes it, and listeners
// added later are not in a list already made.
std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type,
                                                            const std::string* customName) const {
    std::vector<RefPtr<EventListener>> fixed;
    std::vector<RefPtr<EventListener>> graph;
    for (const auto& l : listeners_) {
        if (l->type_ != type || !l->registered_) continue;
        if (customName && static_cast<const EventListenerCustom&>(*l).getEventName() != *customName) continue;
        (l->node_ ? graph : fixed).push_back(l);
    }
    // Stable, so equal priorities keep the order in which they were registered.
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](const auto& a, const auto& b) { return a->fixedPriority_ < b->fixedPriority_; });
    // Numbering the scene costs a walk over every node; a single listener needs no order.
    if (graph.size() > 1) {
        Ranks ranks;
        for (const auto& l : graph) ranks.emplace_back(l->node_, -1);
        std::sort(ranks.begin(), ranks.end(),
                  [](const auto& a, const auto& b) { return std::less<const Node*>()(a.first, b.first); });
        int next = 0;
        // Nodes outside the running scene stay at -1 and so come after drawn nodes of the same
        // global z.
        if (Scene* scene = Director::getInstance().getRunningScene()) rankInDrawOrder(scene, ranks, next);
        auto rank = [&](const RefPtr<EventListener>& l) { return findRank(ranks, l->node_)->second; };
        // Both comparisons are reversed from drawing order: what is drawn last lies on top and
        // hears the event first.
        std::stable_sort(graph.begin(), graph.end(), [&](const auto& a, const auto& b) {
            const float za = a->node_->getGlobalZOrder();
            const float zb = b->node_->getGlobalZOrder();
            if (za != zb) return za > zb;
            return rank(a) > rank(b);
        });
    }
    std::vector<RefPtr<EventListener>> out;
    auto firstPositive =
        std::find_if(fixed.begin(), fixed.end(), [](const auto& l) { return l->fixedPriority_ > 0; });
    out.insert(out.end(), fixed.begin(), firstPositive);
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), firstPositive, fixed.end());
    return out;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    // Custom events pass even with input off; touches are sorted out in `dispatchTouch`.
    if ((event->getType() == Event::Type::Keyboard || event->getType() == Event::Type::Mouse) && !enabled_)
        return;
    // A count rather than a flag, because a callback may dispatch another event; only the
    // outermost dispatch brings it back to 0 and lets `compact` work.
    ++dispatching_;
    switch (event->getType()) {
        case Event::Type::Touch:
            dispatchTouch(static_cast<EventTouch&>(*event));
            break;
        case Event::Type::Keyboard: {
            auto& key = static_cast<EventKeyboard&>(*event);
            for (auto& l : ordered(EventListener::Type::Keyboard, nullptr)) {
                if (!isAvailable(*l)) continue;
                auto& keyboard = static_cast<EventListenerKeyboard&>(*l);
                event->setCurrentTarget(l->node_);
                auto& callback = key.isPressed() ? keyboard.onKeyPressed : keyboard.onKeyReleased;
                if (callback) callback(key.getKeyCode(), event);
                if (event->isStopped()) break;
            }
            break;
        }
        case Event::Type::Mouse: {
            auto& mouse = static_cast<EventMouse&>(*event);
            for (auto& l : ordered(EventListener::Type::Mouse, nullptr)) {
                if (!isAvailable(*l)) continue;
                event->setCurrentTarget(l->node_);
                auto& callback = static_cast<EventListenerMouse&>(*l).onMouseScroll;
                if (callback) callback(&mouse);
                if (event->isStopped()) break;
            }
            break;
        }
        case Event::Type::Custom: {
            auto& custom = static_cast<EventCustom&>(*event);
            for (auto& l : ordered(EventListener::Type::Custom, &custom.getEventName())) {
                if (!isAvailable(*l)) continue;
                event->setCurrentTarget(l->node_);
                auto& callback = static_cast<EventListenerCustom&>(*l).callback_;
                if (callback) callback(&custom);
                if (event->isStopped()) break;
            }
            break;
        }
    }
    --dispatching_;
    compact();
}

// The event lives on the stack, so listeners must not keep its pointer after their callback.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// A one-by-one listener claims a touch by returning true from `onTouchBegan`; its id then stays in
// `claimed_`, and only claimers hear of its moves and its end.
void EventDispatcher::dispatchTouch(EventTouch& event) {
    using Code = EventTouch::EventCode;
    const Code code = event.getEventCode();
    const bool ends = code == Code::Ended || code == Code::Cancelled;
    // With input off nothing begins or moves, but touches already claimed are cancelled so that
    // their listeners do not wait for an end forever.
    if (!enabled_ && !ends) return;
    std::vector<Touch*> unswallowed;
    auto oneByOne = ordered(EventListener::Type::TouchOneByOne, nullptr);
    for (Touch* touch : event.getTouches()) {
        const int id = touch->getId();
        bool swallowed = false;
        for (auto& l : oneByOne) {
            auto& listener = static_cast<EventListenerTouchOneByOne&>(*l);
            auto claim = std::find(listener.claimed_.begin(), listener.claimed_.end(), id);
            if (code == Code::Began && claim != listener.claimed_.end()) {
                // A touch id that begins again: its earlier end was never delivered.
                listener.claimed_.erase(claim);
                // The erase made the iterator invalid; from here the touch counts as unclaimed.
                claim = listener.claimed_.end();
            }
            const bool available = isAvailable(listener);
            // A claimer that was hidden or paused since still hears that its touch is over.
            const bool cancel =
                claim != listener.claimed_.end() && ends && (!enabled_ || !available) && listener.registered_;
            // A move skipped here leaves the claim in place, so a listener that becomes available
            // again goes on receiving the touch.
            if (!available && !cancel) continue;
            event.setCurrentTarget(listener.node_);
            bool claimed = false;
            if (code == Code::Began) {
                if (listener.onTouchBegan && listener.onTouchBegan(touch, &event)) {
                    // The callback may have removed its own listener; then no claim is stored,
                    // though the touch can still be swallowed below.
                    if (listener.isRegistered()) listener.claimed_.push_back(id);
                    claimed = true;
                }
            } else if (claim != listener.claimed_.end()) {
                claimed = true;
                // Erased before the callback, which may dispatch touches itself and change
                // `claimed_` under the iterator.
                if (ends) listener.claimed_.erase(claim);
                auto& callback = cancel                ? listener.onTouchCancelled
                                 : code == Code::Moved ? listener.onTouchMoved
                                 : code == Code::Ended ? listener.onTouchEnded
                                                       : listener.onTouchCancelled;
                if (callback) callback(touch, &event);
            }
            // Stopping also skips the event's remaining touches and the all-at-once listeners.
            if (event.isStopped()) return;
            if (claimed && listener.isSwallowTouches()) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed) unswallowed.push_back(touch);
    }
    // With input off only claimers are told of the end, as a cancel.
    if (!enabled_) return;
    if (unswallowed.empty()) return;
    // Ordered afresh, so changes made by the one-by-one callbacks already count. Each listener
    // gets the remaining touches in a single call.
    for (auto& l : ordered(EventListener::Type::TouchAllAtOnce, nullptr)) {
        if (!isAvailable(*l)) continue;
        auto& listener = static_cast<EventListenerTouchAllAtOnce&>(*l);
        event.setCurrentTarget(l->node_);
        auto& callback = code == Code::Began   ? listener.onTouchesBegan
                         : code == Code::Moved ? listener.onTouchesMoved
                         : code == Code::Ended ? listener.onTouchesEnded
                                               : listener.onTouchesCancelled;
        if (callback) callback(unswallowed, &event);
        if (event.isStopped()) return;
    }
}

}  // namespace engine
