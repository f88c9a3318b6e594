/*
 * Keeps a selected and an enabled flag per item and turns them into looks. The sprite item works
 * out afresh which of its child nodes to show after each change of flag or image. The label item
 * instead changes scale and colour, and stores the previous values so that it can put them back.
 */
#include "engine/MenuItem.h"

namespace engine {

namespace {
constexpr float kSelectedLabelScale = 1.2f;
}

MenuItem::MenuItem() = default;

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    RefPtr<MenuItem> item(new MenuItem);
    return item->initWithCallback(std::move(callback)) ? item : nullptr;
}

bool MenuItem::initWithCallback(Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the call-back may remove the item
    // Runs a copy, because the call-back may call `setCallback` and so replace the function that
    // is still executing.
    auto callback = callback_;
    callback(this);
}

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                              Callback callback) {
    RefPtr<MenuItemSprite> item(new MenuItemSprite);
    return item->initWithNormalSprite(normal, selected, disabled, std::move(callback)) ? item : nullptr;
}

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal || !initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    // Enabled after the images are added; the setter pushes the item's current colour to the
    // existing children.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// `slot` is one of the three image members, a bare pointer; the child list holds the reference.
// The old image is therefore removed while the slot still names it.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same image again must not go on, as removal could release the node before it is
    // added back.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // Looks fill the item from its bottom-left corner.
        image->setAnchorPoint({0.f, 0.f});
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Clearing the normal image keeps the last content size.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::selected() {
    // The flag changes first, because the choice of image reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // The normal image is the fallback: a disabled item without a disabled image shows it, even if
    // still selected.
    Node* shown = normal_;
    if (!enabled_ && disabled_) shown = disabled_;
    if (enabled_ && selected_ && selectedImage_) shown = selectedImage_;
    for (Node* image : {normal_, selectedImage_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

RefPtr<MenuItemLabel> MenuItemLabel::create(Node* label, Callback callback) {
    RefPtr<MenuItemLabel> item(new MenuItemLabel);
    return item->initWithLabel(label, std::move(callback)) ? item : nullptr;
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    if (!label || !initWithCallback(std::move(callback))) return false;
    label_ = label;
    label->setAnchorPoint({0.f, 0.f});
    addChild(label);
    setContentSize(label->getContentSize());
    enabledColor_ = label->getColor();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    // Stores the scale only on the first of repeated calls. From 1, the item grows to 1.2; storing
    // again would save 1.2 and grow it to 1.44.
    if (!selected_) originalScale_ = getScaleX();
    MenuItem::selected();
    setScale(originalScale_ * kSelectedLabelScale);
}

void MenuItemLabel::unselected() {
    if (!enabled_ || !selected_) return;
    MenuItem::unselected();
    setScale(originalScale_);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Acts only on a real change; disabling twice would otherwise store the disabled colour as the
    // enabled one.
    if (enabled_ != enabled) {
        if (enabled) {
            label_->setColor(enabledColor_);
        } else {
            // Read at this moment, so a colour given to the label since creation also comes back.
            enabledColor_ = label_->getColor();
            label_->setColor(disabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
