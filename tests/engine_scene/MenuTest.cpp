// Menu selection: down selects, moving re-selects, release over the selected item activates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"

using namespace engine;

namespace {

// Taps and drags on menus are injected as touches, and the selection state, the visible look and
// the activations are compared with what each gesture should cause. Items write their name to a
// shared log when activated, so the log shows both which item fired and how often. Touches go in
// as output pixels and take effect only when a frame runs. A gesture may be split over several
// frames to look at the selection in between, or delivered in one.
class MenuTest : public scene_test::DirectorFixture {
  protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        scene_ = start(Scene::create());
    }

    /// A 100 x 100 item centred `x` units right of the screen centre, with plain nodes as looks.
    RefPtr<MenuItemSprite> item(const std::string& name, float x) {
        auto normal = Node::create();
        // Only the normal look has a size, so the 100 x 100 touch area must come from it, even
        // while the selected look is the one on show.
        normal->setContentSize({100.f, 100.f});
        auto selected = Node::create();
        auto disabled = Node::create();
        auto it =
            MenuItemSprite::create(normal, selected, disabled, [this, name](Ref*) { log_.push_back(name); });
        it->setPosition(x, 0.f);
        return it;
    }

    /// Pixel position of a point `x` units right of the screen centre (output = design size).
    static float px(float x) { return 640.f + x; }

    Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

}  // namespace

TEST_F(MenuTest, ReleaseOverTheSelectedItemActivatesIt) {
    auto left = item("left", -200.f);
    auto right = item("right", 200.f);
    auto menu = Menu::create(left, right);
    scene_->addChild(menu);
    // Menu::create numbers the items by argument position and uses that as their z order.
    EXPECT_EQ(left->getLocalZOrder(), 0);
    EXPECT_EQ(right->getLocalZOrder(), 1);

    backend_->injectTouchBegan(1, px(-200.f), 360.f);
    frames(1);
    EXPECT_TRUE(left->isSelected());
    EXPECT_TRUE(left->getSelectedImage()->isVisible());
    EXPECT_FALSE(left->getNormalImage()->isVisible());

    // Sliding onto the other item moves the selection.
    backend_->injectTouchMoved(1, px(180.f), 340.f);
    frames(1);
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    // Still over "right": x 180 is 20 left of its centre at 200 and pixel y 340 is 20 above the
    // middle, both within the half size of 50.
    backend_->injectTouchEnded(1, px(180.f), 340.f);
    frames(1);
    EXPECT_FALSE(right->isSelected());
    EXPECT_EQ(log_, (std::vector<std::string>{"right"}));
}

TEST_F(MenuTest, NoActivationOffTheItemsOrWhenDisabled) {
    auto only = item("only", 0.f);
    auto menu = Menu::createWithItem(only);
    scene_->addChild(menu);

    struct Case {
        const char* name;
        float downX, upX;
    };
    // Down off any item claims nothing; sliding off and releasing activates nothing.
    const Case cases[] = {{"down outside", 300.f, 0.f}, {"slide off", 0.f, 300.f}};
    // The item reaches 50 units either way, so 300 is outside. Starting there and sliding onto the
    // item does not select it, because the touch was never claimed. Starting on it and sliding
    // away selects and then deselects, so the release finds nothing to activate.
    for (const Case& c : cases) {
        backend_->injectTouchBegan(1, px(c.downX), 360.f);
        backend_->injectTouchMoved(1, px(c.upX), 360.f);
        backend_->injectTouchEnded(1, px(c.upX), 360.f);
        frames(1);
        EXPECT_TRUE(log_.empty()) << c.name;
        EXPECT_FALSE(only->isSelected()) << c.name;
    }

    only->setEnabled(false);
    EXPECT_TRUE(only->getDisabledImage()->isVisible());
    EXPECT_FALSE(only->getNormalImage()->isVisible());
    backend_->injectTouchBegan(1, px(0.f), 360.f);
    backend_->injectTouchEnded(1, px(0.f), 360.f);
    frames(1);
    EXPECT_TRUE(log_.empty());

    // The item is enabled again so that only the menu's own switch can block the next tap.
    only->setEnabled(true);
    menu->setEnabled(false);
    backend_->injectTouchBegan(1, px(0.f), 360.f);
    backend_->injectTouchEnded(1, px(0.f), 360.f);
    frames(1);
    EXPECT_TRUE(log_.empty());

    menu->setEnabled(true);
    backend_->injectTouchBegan(1, px(0.f), 360.f);
    backend_->injectTouchEnded(1, px(0.f), 360.f);
    frames(1);
    // The same tap now works, and the single entry confirms that none of the earlier gestures
    // activated the item.
    EXPECT_EQ(log_, (std::vector<std::string>{"only"}));
}

TEST_F(MenuTest, ASceneChangeDuringATouchLeavesTheMenuUsable) {
    auto button = item("button", 0.f);
    scene_->addChild(Menu::createWithItem(button));
    backend_->injectTouchBegan(1, px(0.f), 360.f);
    frames(1);
    EXPECT_TRUE(button->isSelected());
    // Another screen is pushed over this one while the finger is down; it is lifted there.
    director().pushScene(Scene::create());
    frames(1);
    // The finger lifts while the other scene is running, so the first menu must drop its selection
    // without activating the item.
    backend_->injectTouchEnded(1, px(0.f), 360.f);
    frames(1);
    EXPECT_FALSE(button->isSelected());
    director().popScene();
    frames(1);
    // A fresh touch must be accepted after the return. The log ends with one entry, which belongs
    // to this tap and not to the interrupted one.
    backend_->injectTouchBegan(2, px(0.f), 360.f);
    backend_->injectTouchEnded(2, px(0.f), 360.f);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"button"}));
}

TEST_F(MenuTest, SwallowingMenuHidesTheTouchFromListenersBelow) {
    auto menu = Menu::createWithItem(item("button", 0.f));
    scene_->addChild(menu, 1);
    int below = 0;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return false;
    };
    auto under = Node::create();
    scene_->addChild(under, 0);
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, under);
    for (bool swallow : {true, false}) {
        menu->setSwallowTouches(swallow);
        backend_->injectTouchBegan(1, px(0.f), 360.f);
        backend_->injectTouchEnded(1, px(0.f), 360.f);
        frames(1);
    }
    // The menu sits at z 1, above the listener's node. Only the second pass, with swallowing off,
    // lets the touch through, while the button activates in both.
    EXPECT_EQ(below, 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"button", "button"}));
}
