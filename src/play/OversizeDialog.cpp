/*
 * Builds a faded-in notice from a dim layer and a centred label, and turns the first tap or back
 * key release into a fade-out that ends with the caller's callback. Input is heard only between
 * onEnter and onExit, which create and drop the two listeners. Both listeners lead to close(),
 * whose closing_ flag makes the callback a one-time event however many inputs follow.
 */
#include "play/OversizeDialog.h"

#include <cstdio>
#include <vector>

#include "app/LocalizedString.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/TextureCache.h"
#include "settings/Config.h"

namespace {

constexpr float kFade = 0.3f;
constexpr uint8_t kDim = 160;

}  // namespace

std::string OversizeDialog::message(int maxTextureSize, const std::string& image) {
    const std::string format = LocalizedString::getInstance()->getValueForKey("size_over");
    // The format takes the limit first and the name second. The 32 spare bytes hold the digits of
    // an int and the terminator, and snprintf cuts the text rather than overrun the buffer.
    std::vector<char> text(format.size() + image.size() + 32);
    std::snprintf(text.data(), text.size(), format.c_str(), maxTextureSize, image.c_str());
    return text.data();
}

engine::RefPtr<OversizeDialog> OversizeDialog::create(const std::string& image,
                                                      std::function<void()> closed) {
    engine::RefPtr<OversizeDialog> dialog(new OversizeDialog());
    return dialog->initWithImage(image, std::move(closed)) ? dialog : nullptr;
}

bool OversizeDialog::initWithImage(const std::string& image, std::function<void()> closed) {
    if (!Layer::init()) return false;
    closed_ = std::move(closed);
    const engine::Size window = engine::Director::getInstance().getWinSize();
    // The fades act on this layer alone, so its opacity has to cascade to the dim layer and the
    // label.
    setCascadeOpacityEnabled(true);
    if (engine::RefPtr<engine::LayerColor> dim =
            engine::LayerColor::create({0, 0, 0, kDim}, window.width, window.height))
        addChild(dim);
    const std::string text = message(engine::TextureCache::getInstance().getMaxTextureSize(), image);
    if (engine::RefPtr<engine::Label> label = Config::createLabel(text, 28.f, true)) {
        label->setAlignment(engine::TextHAlignment::Center);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(window.width * 0.5f, window.height * 0.5f);
        label->enableOutline({0, 0, 0, 255}, 2);
        addChild(label);
    }
    setOpacity(0);
    runAction(engine::FadeTo::create(kFade, 255));
    return true;
}

void OversizeDialog::onEnter() {
    Layer::onEnter();
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    touches_ = engine::EventListenerTouchOneByOne::create();
    touches_->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further to listeners
    // behind the dialog.
    touches_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        close();
        return true;
    };
    events.addEventListenerWithSceneGraphPriority(touches_.get(), this);
    keys_ = engine::EventListenerKeyboard::create();
    keys_->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) close();
    };
    events.addEventListenerWithSceneGraphPriority(keys_.get(), this);
}

void OversizeDialog::onExit() {
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    // The handlers capture this, so they must be gone before the dialog can be.
    if (touches_) events.removeEventListener(touches_.get());
    if (keys_) events.removeEventListener(keys_.get());
    touches_ = nullptr;
    keys_ = nullptr;
    Layer::onExit();
}

void OversizeDialog::close() {
    // A second tap during the 0.3 s fade would otherwise restart it and could run the callback
    // again.
    if (closing_) return;
    closing_ = true;
    setTag(-1);
    // A fade-in still running would fight the fade-out over the opacity.
    stopAllActions();
    // The action holds its own copy of the callback, which runs before RemoveSelf takes the dialog
    // off its parent.
    std::function<void()> closed = closed_;
    runAction(engine::Sequence::create(engine::FadeTo::create(kFade, 0), engine::CallFunc::create([closed] {
                                           if (closed) closed();
                                       }),
                                       engine::RemoveSelf::create()));
}
