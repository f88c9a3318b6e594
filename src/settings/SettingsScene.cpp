/*
 * Builds the settings screen around a scrolling page and drives that page from the keyboard, the
 * drum keys or a game pad. Key presses move a focus, held as a row and a column into the page's
 * `getRowControls`, while key releases activate the focused control or leave the screen. Each move
 * ends in `showFocus`, which highlights the control, redraws the frame behind it and scrolls it
 * into view. A negative `focusRow` means nothing is focused yet. Leaving goes through
 * `returnCallback`, which saves the page before the router closes the screen.
 */
#include "settings/SettingsScene.h"

#include <algorithm>

#include "app/LocalizedString.h"
#include "app/SceneRouter.h"
#include "app/ScreenScene.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/Sprite.h"
#include "play/DrumKeys.h"
#include "select/widgets/Menu.h"
#include "select/widgets/ScrollLayer.h"
#include "select/widgets/SelectFrameNode.h"
#include "settings/Config.h"
#include "settings/SettingsLayer.h"
#include "theme/ThemeReader.h"

namespace {

constexpr float kViewWidth = 1080.f;
constexpr float kViewHeight = 592.f;
// Rows kept this far inside the view when the keyboard moves to them.
constexpr float kFocusMargin = 70.f;

// Game-pad buttons that move around the page like keys.
engine::KeyCode padAsKey(engine::KeyCode key) {
    // The cases are distances from the first controller code. Anything else, including ordinary
    // keyboard keys, passes through unchanged, so callers can run every key through this.
    switch (int(key) - int(engine::KeyCode::ControllerFirst)) {
        case 0:
            return engine::KeyCode::Enter;
        case 1:
            return engine::KeyCode::Back;
        case 11:
            return engine::KeyCode::Up;
        case 12:
            return engine::KeyCode::Down;
        case 13:
            return engine::KeyCode::Left;
        case 14:
            return engine::KeyCode::Right;
        default:
            return key;
    }
}

}  // namespace

engine::RefPtr<engine::Scene> SettingsScene::createScene() {
    return sceneHolding(create().get(), "settings");
}

engine::RefPtr<SettingsScene> SettingsScene::create() {
    engine::RefPtr<SettingsScene> layer(new SettingsScene());
    return layer->init() ? layer : nullptr;
}

bool SettingsScene::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();

    if (auto title =
            Config::createLabel(LocalizedString::getInstance()->getValueForKey("settings"), 40, false)) {
        title->setTextColor({255, 255, 255, 255});
        title->enableShadow({64, 64, 64, 255}, {2, -2});
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(win.width / 2, win.height / 2 + 300);
        addChild(title.get());
    }

    auto normal = SelectFrameNode::create({0, 224, 224}, {80, 80}, 4, 6);
    auto selected = SelectFrameNode::create({255, 255, 255}, {80, 80}, 4, 6);
    // Each image gets a picture of its own, since a node can have only one parent.
    for (engine::Node* image : {normal.get(), selected.get()}) {
        if (!image) continue;
        if (auto picture = engine::Sprite::create("return.png")) {
            picture->setPosition(40, 40);
            image->addChild(picture.get());
        }
    }
    auto item = engine::MenuItemSprite::create(normal.get(), selected.get(),
                                               [this](engine::Ref* sender) { returnCallback(sender); });
    if (item) {
        item->setPosition(win.width / 2 - 60, 55 - win.height / 2);
        if (auto menu = my::Menu::createWithItem(item.get())) {
            menu->setSwallowTouches(false);
            addChild(menu.get());
        }
    }

    auto page = SettingsLayer::create();
    if (!page) return false;
    auto scroll = my::ScrollLayer::create({kViewWidth, kViewHeight}, page.get());
    if (!scroll) return false;
    // The offset is the position of the page's bottom edge within the view, so this value opens
    // the page at its top: a page 2000 high starts at 592 − 2000 = −1408.
    scroll->setContentOffset({0, kViewHeight - page->getContentSize().height});
    scroll->setDirection(my::ScrollLayer::Direction::VERTICAL);
    scroll->setPosition(win.width / 2 - kViewWidth / 2, win.height / 2 - kViewHeight / 2 - 30);
    scroll->setVisibleIndicator(true);
    addChild(scroll.get());
    settingsLayer = page.get();
    scrollLayer = scroll.get();

    // The keyboard's place on the page, drawn behind the control it is on.
    focusFrame = engine::DrawNode::create();
    if (focusFrame) {
        focusFrame->setVisible(false);
        page->addChild(focusFrame.get(), 0);
    }
    return true;
}

void SettingsScene::onEnter() {
    Layer::onEnter();
    // The listener lives only between `onEnter` and `onExit`. Press and release both go through
    // `padAsKey`, so a game-pad button is seen as the same key in both handlers.
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { onKeyPressed(padAsKey(key)); };
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        onKeyReleased(padAsKey(key));
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        keyListener.get(), this);
}

void SettingsScene::onExit() {
    if (keyListener)
        engine::Director::getInstance().getEventDispatcher().removeEventListener(keyListener.get());
    keyListener = nullptr;
    Layer::onExit();
}

void SettingsScene::returnCallback(engine::Ref*) {
    if (leaving) return;
    // Set before anything else, so that a second click or key release cannot save and close twice;
    // the key handlers also stop reacting once it is set.
    leaving = true;
    // Saving comes first because it yields the rebuild flag the router needs, and because it
    // applies the chosen effects volume, at which the sound below is then played.
    const bool rebuild = settingsLayer && settingsLayer->saveConfig();
    if (const std::string& dong = ThemeReader::getInstance()->donSound; !dong.empty())
        engine::SimpleAudioEngine::getInstance().playEffect(dong);
    SceneRouter::closeSettings(rebuild);
}

void SettingsScene::onKeyPressed(engine::KeyCode key) {
    if (leaving) return;
    switch (key) {
        case engine::KeyCode::Up:
            moveFocus(-1, 0);
            break;
        case engine::KeyCode::Down:
            moveFocus(1, 0);
            break;
        case engine::KeyCode::Left:
            moveFocus(0, -1);
            break;
        case engine::KeyCode::Right:
            moveFocus(0, 1);
            break;
        case engine::KeyCode::PageUp:
            // A negative amount lowers the page, bringing its upper rows into view; half a view
            // height keeps some of the old rows visible.
            scrollBy(-kViewHeight / 2);
            break;
        case engine::KeyCode::PageDown:
            scrollBy(kViewHeight / 2);
            break;
        default:
            // The katsu keys step through every control in reading order, as on song select.
            if (const auto side = drumSideForKey(key); side && isKatsu(*side))
                stepFocus(side == DrumSide::KatsuLeft ? -1 : 1);
            break;
    }
}

void SettingsScene::onKeyReleased(engine::KeyCode key) {
    if (leaving) return;
    // On release, so that the key's release does not reach a dialog the press opened.
    switch (key) {
        case engine::KeyCode::Enter:
        case engine::KeyCode::Space:
            activateFocus();
            break;
        case engine::KeyCode::Back:
        case engine::KeyCode::Backspace:
            returnCallback(this);
            break;
        default:
            // Either don key acts like Enter, matching the katsu keys that step the focus on
            // press.
            if (const auto side = drumSideForKey(key); side && isDon(*side)) activateFocus();
            break;
    }
}

// Moves through the controls as one long sequence, crossing row ends. Unlike `moveFocus`, it
// passes over a slider without changing its value.
void SettingsScene::stepFocus(int steps) {
    const auto& controls = settingsLayer->getRowControls();
    // The first step only puts the focus on the first control, whichever direction was pressed.
    if (focusRow < 0) {
        moveFocus(0, 0);
        return;
    }
    focusColumn += steps;
    // Carries the excess into the following rows: from column 2 of a three-control row, a step of
    // 1 gives column 3, which becomes column 0 of the next row. The second loop does the reverse,
    // so −1 becomes the last column of the row above.
    while (focusColumn >= int(controls[focusRow].size()) && focusRow + 1 < int(controls.size())) {
        focusColumn -= int(controls[focusRow].size());
        ++focusRow;
    }
    while (focusColumn < 0 && focusRow > 0) {
        --focusRow;
        focusColumn += int(controls[focusRow].size());
    }
    // Past the first or last control of the page there is no row left to carry into, so the focus
    // stops there instead of wrapping.
    focusColumn = std::clamp(focusColumn, 0, int(controls[focusRow].size()) - 1);
    showFocus();
}

void SettingsScene::moveFocus(int rows, int columns) {
    const auto& controls = settingsLayer->getRowControls();
    if (focusRow < 0) {
        focusRow = 0;
        focusColumn = 0;
    } else if (rows != 0) {
        focusRow = std::clamp(focusRow + rows, 0, int(controls.size()) - 1);
        // The column is kept where possible but cut to the new row's length: from column 4 into a
        // row of two controls, the focus lands on column 1. This relies on no row being empty.
        focusColumn = std::min(focusColumn, int(controls[focusRow].size()) - 1);
    } else {
        const SettingsLayer::Control& control = controls[focusRow][focusColumn];
        if (control.slider) {
            // Left and right move a volume in steps of 5.
            control.slider->setValue(control.slider->getValue() + 5.f * columns);
        } else {
            focusColumn = std::clamp(focusColumn + columns, 0, int(controls[focusRow].size()) - 1);
        }
    }
    showFocus();
}

void SettingsScene::activateFocus() {
    // Without a focus there is nothing to activate, and indexing the rows with a negative number
    // would be out of bounds.
    if (focusRow < 0) return;
    const SettingsLayer::Control& control = settingsLayer->getRowControls()[focusRow][focusColumn];
    if (control.button) control.button->activate();
    if (control.box) control.box->openKeyboard();
}

void SettingsScene::showFocus() {
    const auto& controls = settingsLayer->getRowControls();
    // Every button is cleared rather than just the last focused one, so no record of the previous
    // focus is needed.
    for (const auto& row : controls)
        for (const auto& control : row)
            if (control.button) control.button->unselected();
    const SettingsLayer::Control& control = controls[focusRow][focusColumn];
    if (control.button) control.button->selected();

    const engine::Rect box = control.node()->getBoundingBox();
    if (focusFrame) {
        // The frame is a child of the page, so it is drawn in the page's coordinates and scrolls
        // along with the control.
        focusFrame->clear();
        const float m = 5.f;
        focusFrame->drawSolidRect({box.origin.x - m, box.origin.y - m},
                                  {box.origin.x + box.size.width + m, box.origin.y + box.size.height + m},
                                  {255, 200, 0, 255});
        focusFrame->setVisible(true);
    }

    // Keep the control inside the view: the page's top sits at the view's top plus the scroll.
    const float top = scrollLayer->getContainer()->getPositionY();
    const float low = top + box.origin.y;
    const float high = top + box.origin.y + box.size.height;
    // Scrolls by just the amount that is missing: the upper limit is 592 − 70 = 522, so a control
    // reaching up to 560 moves the page by −38. A control already inside the margins causes no
    // scrolling.
    if (high > kViewHeight - kFocusMargin) scrollBy(kViewHeight - kFocusMargin - high);
    if (low < kFocusMargin) scrollBy(kFocusMargin - low);
}

void SettingsScene::scrollBy(float dy) {
    engine::Node* page = scrollLayer->getContainer();
    const float height = page->getContentSize().height;
    // Offset of the page's bottom: from view height − height (top shown) to 0 (end shown).
    const float offset = page->getPositionY() - height + dy;
    // For a page shorter than the view, the lower bound would be positive and exceed the upper
    // one; std::min turns it into 0, which keeps the clamp valid and pins the offset at 0.
    scrollLayer->jumpToOffset({0, std::clamp(offset, std::min(0.f, kViewHeight - height), 0.f)});
}
