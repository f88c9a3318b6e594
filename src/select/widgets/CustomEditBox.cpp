/*
 * Hands the box's settings to the text-entry dialog and passes an accepted answer on to onEntered,
 * which stores it before telling the delegate.
 */
#include "select/widgets/CustomEditBox.h"

#include "engine/TextEntryDialog.h"

CustomEditBox::CustomEditBox() : self_(std::make_shared<CustomEditBox*>(this)) {}

void CustomEditBox::openKeyboard() {
    engine::TextEntryRequest request;
    request.title = title;
    request.text = text;
    request.inputMode = inputMode;
    request.inputFlag = inputFlag;
    request.returnType = returnType;
    request.maxLength = maxLength;
    // Destroying the box frees self_, so a late answer gets null from lock() and does not touch
    // the dead object.
    std::weak_ptr<CustomEditBox*> weak = self_;
    engine::showTextEntryDialog(request, [weak](bool accepted, const std::string& entered) {
        auto box = weak.lock();
        if (!accepted || !box) return;
        (*box)->onEntered(entered);
    });
}

void CustomEditBox::onEntered(const std::string& entered) {
    text = entered;
    if (!delegate) return;
    delegate->editBoxTextChanged(this, text);
    delegate->editBoxEditingDidEnd(this);
    delegate->editBoxReturn(this);
}
