/*
 * Runs a modal text prompt drawn with the engine's own nodes and keeps the typed text as UTF-8 in
 * text_. Opening builds the box and registers two listeners; from then on typed text and Backspace
 * change text_, and each change redraws the label. Releasing Enter or Back leads to close, which
 * undoes what opening set up and posts the answer for a later main-thread drain. The box_ pointer
 * doubles as the open flag, so one request runs at a time and input outside it is ignored.
 */
#include "engine/TextEntryBox.h"

#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

namespace {
// Before every other listener, so that the box alone hears input while it is open.
constexpr int kPriority = -1000000;
constexpr int kBoxZ = 1000000;
constexpr float kFontSize = 30.f;
}  // namespace

TextEntryBox::TextEntryBox(std::function<void(bool on)> setTextInput)
    : setTextInput_(std::move(setTextInput)) {}

// The listeners' callbacks capture this object, so they must be unregistered before it goes. The
// director is peeked at and tested, because it may not exist at this point.
TextEntryBox::~TextEntryBox() {
    if (box_) box_->removeFromParent();
    if (auto* director = Director::peekInstance()) {
        if (keys_) director->getEventDispatcher().removeEventListener(keys_);
        if (touches_) director->getEventDispatcher().removeEventListener(touches_);
    }
}

void TextEntryBox::show(const TextEntryRequest& request, TextEntryCallback callback) {
    Director* director = Director::peekInstance();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    if (box_ || !scene) {
        answerLater(std::move(callback), false, request.text);
        return;
    }
    // The request is kept whole: maxLength is applied again on every input, and the initial text
    // is the answer to a cancel.
    request_ = request;
    callback_ = std::move(callback);
    text_ = limitTextLength(request.text, request.maxLength);

    const Size visible = director->getVisibleSize();
    box_ = LayerColor::create({0, 0, 0, 150});
    const float width = visible.width * 0.6f;
    const float height = 220.f;
    auto panel = LayerColor::create({32, 32, 40, 235}, width, height);
    panel->setPosition((visible.width - width) / 2, (visible.height - height) / 2);
    box_->addChild(panel);
    if (auto title = Label::createWithSystemFont(request.title, "", kFontSize)) {
        title->setPosition(width / 2, height - 50.f);
        panel->addChild(title);
    }
    auto field = LayerColor::create({255, 255, 255, 255}, width - 60.f, 64.f);
    field->setPosition(30.f, 40.f);
    panel->addChild(field);
    // The label has 12 units free on either side of the field. With a visible width of 1280 the
    // panel is 768 wide, the field 708 and the room for text 684.
    textRoom_ = width - 60.f - 2.f * 12.f;
    textLabel_ = Label::createWithSystemFont("", "", kFontSize);
    if (textLabel_) {
        // Anchored at the middle of its left edge and placed at half the field's height of 64, the
        // text grows to the right and stays centred vertically.
        textLabel_->setAnchorPoint({0.f, 0.5f});
        textLabel_->setPosition(12.f, 32.f);
        textLabel_->setTextColor({0, 0, 0, 255});
        field->addChild(textLabel_);
    }
    refresh();
    scene->addChild(box_, kBoxZ);

    auto keys = EventListenerKeyboard::create();
    // A key counts only when the box saw it go down: the release of the key that opened it is not
    // an answer.
    auto pressed = std::make_shared<std::vector<KeyCode>>();
    // Both key callbacks share the list of pressed keys, which lives as long as either of them
    // does.
    keys->onKeyPressed = [this, pressed](KeyCode key, Event* event) {
        event->stopPropagation();
        pressed->push_back(key);
        if (key == KeyCode::Backspace) erase();
    };
    keys->onKeyReleased = [this, pressed](KeyCode key, Event* event) {
        event->stopPropagation();
        // Removes every entry of the key, so one that was reported down several times before its
        // release still answers once.
        if (std::erase(*pressed, key) == 0) return;
        if (key == KeyCode::Enter) close(true);
        if (key == KeyCode::Back) close(false);
    };
    auto touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    keys_ = keys;
    touches_ = touches;
    director->getEventDispatcher().addEventListenerWithFixedPriority(keys, kPriority);
    director->getEventDispatcher().addEventListenerWithFixedPriority(touches, kPriority);
    if (setTextInput_) setTextInput_(true);
}

// While the box is open the wish is only remembered; close applies it.
void TextEntryBox::setTyping(bool on) {
    typing_ = on;
    if (!box_ && setTextInput_) setTextInput_(on);
}

void TextEntryBox::onTextInput(const std::string& text) {
    if (!box_) return;
    text_ = limitTextLength(text_ + text, request_.maxLength);
    refresh();
}

void TextEntryBox::erase() {
    // Drop the last code point with its continuation bytes.
    while (!text_.empty()) {
        // For "é" (C3 A9) the byte A9 is a continuation and goes first, then C3 is removed and
        // ends the loop.
        const bool continuation = (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80;
        text_.pop_back();
        if (!continuation) break;
    }
    refresh();
}

void TextEntryBox::refresh() {
    if (!textLabel_) return;
    // Where each code point starts: the text gives way from its start, so that the end, where
    // typing goes on, stays in the field.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text_.size(); ++i)
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) starts.push_back(i);
    auto shown = [&](size_t first) {
        if (first == 0) return text_ + "|";
        return "\u2026" + text_.substr(first < starts.size() ? starts[first] : text_.size()) + "|";
    };
    // Measuring changes the label: it keeps the last string tried, which is why a fit at the first
    // attempt needs no further setString.
    auto fits = [&](size_t first) {
        textLabel_->setString(shown(first));
        textLabel_->updateContent();
        return textLabel_->getContentSize().width <= textRoom_;
    };
    // The fewest code points left out that let the rest fit (a label shows a line of a few hundred
    // at most anyway), found by halving.
    size_t low =
        starts.size() > size_t(Label::kMaxLineLength) - 2 ? starts.size() - (Label::kMaxLineLength - 2) : 0;
    size_t high = starts.size();
    if (fits(low)) return;
    // low is known not to fit, while high fits or is the last resort of showing no text at all.
    // With ten code points of which four must go, high falls to 5, low rises to 2 and 3, then high
    // becomes 4 and the loop ends.
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        (fits(middle) ? high : low) = middle;
    }
    textLabel_->setString(shown(high));
}

void TextEntryBox::close(bool accepted) {
    if (!box_) return;
    // Hands text input back in the state last asked for through setTyping, which need not be off.
    if (setTextInput_) setTextInput_(typing_);
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    dispatcher.removeEventListener(keys_);
    dispatcher.removeEventListener(touches_);
    keys_ = nullptr;
    touches_ = nullptr;
    box_->removeFromParent();
    box_ = nullptr;
    textLabel_ = nullptr;
    // A cancel returns the initial text as it was given, not cut to maxLength.
    std::string text = accepted ? std::move(text_) : request_.text;
    text_.clear();
    answerLater(std::move(callback_), accepted, std::move(text));
    // A moved-from function has an unspecified value, so it is emptied explicitly, as text_ is
    // above.
    callback_ = nullptr;
}

}  // namespace engine
