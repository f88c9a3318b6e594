#pragma once
// A layer of menu items that reacts to one touch at a time: the item under the finger is selected
// on touch-down, the selection follows the finger over the items, and the selected item is
// activated when the finger is lifted over it. Items are placed relative to the screen centre.

#include <vector>

#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace engine {

class Menu : public Layer {
  public:
    static RefPtr<Menu> create() { return createWithArray({}); }
    /// Items (retained as children with local z 0, 1, 2, … in order).
    static RefPtr<Menu> createWithArray(const std::vector<MenuItem*>& items);
    static RefPtr<Menu> createWithItem(MenuItem* item) { return createWithArray({item}); }
    template <class... I>
    static RefPtr<Menu> create(I*... items) {
        return createWithArray({static_cast<MenuItem*>(items)...});
    }
    template <class... I>
    static RefPtr<Menu> create(const RefPtr<I>&... items) {
        return createWithArray({static_cast<MenuItem*>(items.get())...});
    }
    /// Anchor (0.5, 0.5) at the visible centre, content size = the visible size; cascading
    /// colour and opacity; a swallowing one-by-one touch listener with scene-graph priority.
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    /// A disabled menu ignores touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// The menu's touch listener (owned by the event dispatcher while registered).
    EventListenerTouchOneByOne* getTouchListener() const { return touchListener_.get(); }
    void setSwallowTouches(bool swallow) {
        if (touchListener_) touchListener_->setSwallowTouches(swallow);
    }

    /// Leaving the scene drops a touch in progress.
    void onExit() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

  protected:
    Menu() = default;
    /// The enabled, visible item under the touch (topmost first), or null.
    MenuItem* getItemForTouch(const Touch& touch) const;

    RefPtr<EventListenerTouchOneByOne> touchListener_;
    RefPtr<MenuItem> selectedItem_;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
