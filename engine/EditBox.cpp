#include "engine/EditBox.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/TextEntryDialog.h"
#include "engine/Touch.h"

namespace engine {

namespace {

constexpr float kPadding = 8.f;
constexpr float kBorder = 2.f;
constexpr float kTapTravel = 10.f;  // design units a tap may wander

}  // namespace

RefPtr<EditBox> EditBox::create(const Size& size, float fontSize) {
    RefPtr<EditBox> box(new EditBox);
    return box->initWithSize(size, fontSize) ? box : nullptr;
}

bool EditBox::initWithSize(const Size& size, float fontSize) {
    if (!init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    frame_ = DrawNode::create();
    const Vec2 corners[] = {{0.f, 0.f}, {size.width, 0.f}, {size.width, size.height}, {0.f, size.height}};
    frame_->drawPolygon(corners, 4, {244, 244, 244, 255}, kBorder, {96, 96, 96, 255});
    addChild(frame_, 0);
    // Without an installed font the box still works; it only shows no text.
    label_ = Label::createWithSystemFont("", "", fontSize);
    if (label_) {
        label_->setAnchorPoint({0.f, 0.5f});
        label_->setPosition(kPadding, size.height / 2.f);
        addChild(label_, 1);
    }

    // Touches pass on, so a list holding the box still scrolls when a drag starts on it; only a
    // tap (a touch that stayed where it began) opens the dialog.
    listener_ = EventListenerTouchOneByOne::create();
    auto inside = [this](Touch* touch) {
        const Vec2 p = convertToNodeSpace(touch->getLocation());
        return Rect(0.f, 0.f, contentSize_.width, contentSize_.height).containsPoint(p);
    };
    listener_->onTouchBegan = [this, inside](Touch* touch, Event*) { return enabled_ && inside(touch); };
    listener_->onTouchEnded = [this, inside](Touch* touch, Event*) {
        const Vec2 travel = touch->getLocation() - touch->getStartLocation();
        const bool tap = travel.x * travel.x + travel.y * travel.y <= kTapTravel * kTapTravel;
        if (enabled_ && tap && inside(touch)) openKeyboard();
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void EditBox::setText(const std::string& text) {
    text_ = limitTextBytes(text, maxBytes_);
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeHolder_ = text;
    refreshLabel();
}

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::refreshLabel() {
    if (!label_) return;
    const bool empty = text_.empty();
    label_->setString(empty ? placeHolder_ : text_);
    label_->setColor(empty ? placeholderColor_ : fontColor_);
    // A text longer than the box is squeezed rather than cut, so all of it stays readable.
    const float room = contentSize_.width - 2.f * kPadding;
    const float width = label_->getContentSize().width;
    label_->setScaleX(width > room && width > 0.f ? room / width : 1.f);
}

void EditBox::openKeyboard() {
    if (editing_) return;
    editing_ = true;
    if (delegate_ && isRunning()) delegate_->editBoxEditingDidBegin(this);
    TextEntryRequest request;
    request.title = placeHolder_;
    request.text = text_;
    request.inputMode = inputMode_;
    request.inputFlag = inputFlag_;
    request.returnType = returnType_;
    // A character is a byte at least, so the dialog can stop typing at the byte limit too.
    request.maxLength = maxLength_ > 0 || maxBytes_ <= 0 ? maxLength_ : maxBytes_;
    RefPtr<EditBox> keep(this);  // the answer may come after the screen let go of the box
    showTextEntryDialog(
        request, [keep](bool accepted, const std::string& text) { keep->finishEditing(accepted, text); });
}

void EditBox::finishEditing(bool accepted, const std::string& text) {
    editing_ = false;
    if (accepted) setText(text);
    // A box that left the screen may have outlived its delegate.
    if (!delegate_ || !isRunning()) return;
    if (accepted) delegate_->editBoxTextChanged(this, text_);
    delegate_->editBoxEditingDidEnd(this);
    if (accepted) delegate_->editBoxReturn(this);
}

}  // namespace engine
