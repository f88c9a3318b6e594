/*
 * Drives one touch from press to lift through four handlers that share `tracking_` and
 * `selectedItem_`. A press that hits an item sets both, moves swap the selection, and the end or a
 * cancel clears both. Each event tests the current children anew, so an item hidden or disabled in
 * mid-touch no longer counts.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Touch.h"

namespace engine {

RefPtr<Menu> Menu::createWithArray(const std::vector<MenuItem*>& items) {
    RefPtr<Menu> menu(new Menu);
    return menu->initWithArray(items) ? menu : nullptr;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Director& director = Director::getInstance();
    const Size size = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    setPosition(origin.x + size.width / 2.f, origin.y + size.height / 2.f);
    int z = 0;
    for (MenuItem* item : items) {
        // Null entries are skipped and use up no z: {a, null, b} puts a at 0 and b at 1.
        if (item) addChild(item, z++);
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

void Menu::onExit() {
    Layer::onExit();
    // Passes null since the handler reads neither argument. Without this call `tracking_` could
    // stay true and every press after re-entering would be refused.
    onTouchCancelled(nullptr, nullptr);
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // Hidden menus are never called: the dispatcher skips listeners of nodes that are not shown.
    if (tracking_ || !enabled_) return false;
    selectedItem_ = getItemForTouch(*touch);
    if (!selectedItem_) return false;
    tracking_ = true;
    selectedItem_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    MenuItem* item = getItemForTouch(*touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    // May be null when the finger is between items; tracking goes on, so sliding back onto an item
    // selects it again.
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    // The state is cleared before any item code runs, so a call-back finds the menu ready for a
    // new touch.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_ = nullptr;
    if (!item) return;
    RefPtr<Menu> keep(this);  // activation may remove the menu
    item->unselected();
    if (getItemForTouch(*touch) == item) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

MenuItem* Menu::getItemForTouch(const Touch& touch) const {
    const auto& children = getChildren();
    // Sorted children are in drawing order, so going backwards finds the one drawn on top first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space makes scaled or rotated items respond where they appear.
        const Vec2 local = item->convertTouchToNodeSpace(touch);
        const Size size = item->getContentSize();
        if (Rect(0.f, 0.f, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

}  // namespace engine
