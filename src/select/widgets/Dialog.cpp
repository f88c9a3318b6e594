/*
 * Holds touches and keys while a message is up, and turns a tap or a choosing key into a call of
 * runCallback. The touch listener starts in initWithText, the keyboard listener in onEnter.
 * Running the callback does not close the dialog by itself: the owner calls fadeOut, which
 * detaches both listeners first and removes the dialog when the fade ends.
 */
#include "select/widgets/Dialog.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "select/SelectKeys.h"
#include "settings/Config.h"

engine::RefPtr<Dialog> Dialog::create(const std::string& text, Callback callback, Callback) {
    engine::RefPtr<Dialog> dialog(new Dialog);
    return dialog->initWithText(text, std::move(callback)) ? dialog : nullptr;
}

bool Dialog::initWithText(const std::string& text, Callback cb) {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    setPosition(win.width / 2.f, win.height / 2.f);
    // Lets the fades, which change only the layer's own opacity, reach the frame and the text.
    setCascadeOpacityEnabled(true);
    if (auto frame = engine::Sprite::create("dialog_frame.png")) {
        // Nearest-pixel sampling keeps the frame's edges sharp when it is stretched 36 by 14
        // times.
        if (frame->getTexture()) frame->getTexture()->setAliasTexParameters();
        frame->setScale(36.f, 14.f);
        addChild(frame.get(), 0, kFrameTag);
    }
    if (auto label = Config::createLabel(text, 24.f, false)) {
        label->setPosition(0.f, 0.f);
        addChild(label.get(), 1, kTextTag);
    }
    callback = std::move(cb);
    setTouchEnabled(true);
    return true;
}

void Dialog::fadeIn(float duration) {
    setOpacity(0);
    runAction(engine::FadeTo::create(duration, 255).get());
}

void Dialog::fadeOut(float duration) {
    // Without its tag the fading dialog is no longer found, so the owner can already put up a new
    // one under the same tag.
    setTag(INVALID_TAG);
    // A closing dialog no longer holds the input: the next key or tap already goes on.
    setTouchEnabled(false);
    if (keyboardListener)
        engine::Director::getInstance().getEventDispatcher().removeEventListener(keyboardListener.get());
    keyboardListener = nullptr;
    runAction(
        engine::Sequence::create(engine::FadeTo::create(duration, 0), engine::RemoveSelf::create()).get());
}

void Dialog::removeFrame() {
    removeChildByTag(kFrameTag);
}

void Dialog::setTouchEnabled(bool enabled) {
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    // The old listener goes first, so turning touches on twice does not run the callback twice for
    // one tap.
    if (touchListener) dispatcher.removeEventListener(touchListener.get());
    touchListener = nullptr;
    if (!enabled) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchListener->onTouchEnded = [this](engine::Touch*, engine::Event*) { runCallback(); };
    dispatcher.addEventListenerWithSceneGraphPriority(touchListener.get(), this);
}

void Dialog::onEnter() {
    Layer::onEnter();
    keyboardListener = engine::EventListenerKeyboard::create();
    keyboardListener->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) {
        event->stopPropagation();
        pressed_.insert(key);
        keyPressed(key);
    };
    keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        event->stopPropagation();
        // erase gives 0 for a key that went down before the dialog came up; its release is still
        // stopped above but has no effect here.
        if (pressed_.erase(key) == 0) return;
        keyReleased(key);
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        keyboardListener.get(), this);
}

void Dialog::onExit() {
    if (keyboardListener)
        engine::Director::getInstance().getEventDispatcher().removeEventListener(keyboardListener.get());
    keyboardListener = nullptr;
    // A key let go while the dialog is off screen sends no release here, so its entry would
    // otherwise linger.
    pressed_.clear();
    Layer::onExit();
}

void Dialog::keyPressed(engine::KeyCode) {}

void Dialog::keyReleased(engine::KeyCode key) {
    // Arrows and the d-pad move highlights elsewhere; here they would close a message unread.
    if (SelectKeys::moveStep(key, 1) != 0 || SelectKeys::isHorizontal(key)) return;
    if (SelectKeys::isChoose(key) || SelectKeys::isBack(key)) runCallback();
}

void Dialog::runCallback() {
    // An empty callback is allowed; taps and keys are then still swallowed, and the dialog stays
    // until its owner closes it.
    if (!callback) return;
    engine::RefPtr<Dialog> keep(this);  // the callback may remove the dialog
    callback(this);
}
