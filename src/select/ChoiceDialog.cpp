/*
 * Puts two buttons under the base dialog's text and brings taps and keys together on two
 * callbacks. The "no" answer is given to the base as its own callback, so the no button, the back
 * key and choosing with "no" highlighted all end in runCallback, while "yes" calls its stored
 * function directly. Keys work in two halves: a press moves the highlight, a release answers.
 * QuitDialog adds nothing but fixed text keys.
 */
#include "select/ChoiceDialog.h"

#include "app/LocalizedString.h"
#include "engine/Label.h"
#include "select/SelectKeys.h"
#include "select/widgets/Menu.h"
#include "select/widgets/SelectFrameNode.h"
#include "settings/Config.h"

namespace {

engine::RefPtr<engine::MenuItemSprite> button(const char* key, engine::MenuItem::Callback callback) {
    const char* text = LocalizedString::getInstance()->getValueForKey(key);
    auto normal = SelectFrameNode::create({0, 224, 224}, {200.f, 60.f}, 4.f, 6.f);
    auto selected = SelectFrameNode::create({255, 255, 255}, {200.f, 60.f}, 4.f, 6.f);
    // Each look gets a label of its own, as a node can have only one parent.
    for (engine::Node* look :
         {static_cast<engine::Node*>(normal.get()), static_cast<engine::Node*>(selected.get())}) {
        if (auto label = Config::createLabel(text, 24.f, false)) {
            // Dark on the white highlighted look, so the highlighted answer stays readable.
            if (look == selected.get())
                label->setTextColor({0, 112, 112, 255});
            else
                label->enableShadow({64, 64, 64, 255}, {2.f, -2.f});
            // Half of the frame's width of 200, and 2 above the middle of its height of 60.
            label->setPosition(100.f, 32.f);
            look->addChild(label.get());
        }
    }
    return engine::MenuItemSprite::create(normal.get(), selected.get(), std::move(callback));
}

}  // namespace

engine::RefPtr<ChoiceDialog> ChoiceDialog::create(const char* textKey, const char* yesKey, const char* noKey,
                                                  std::function<void()> yes, std::function<void()> no) {
    engine::RefPtr<ChoiceDialog> dialog(new ChoiceDialog);
    return dialog->initWithTexts(textKey, yesKey, noKey, std::move(yes), std::move(no)) ? dialog : nullptr;
}

bool ChoiceDialog::initWithTexts(const char* textKey, const char* yesKey, const char* noKey,
                                 std::function<void()> yes, std::function<void()> no) {
    // Adapts the plain function to the callback form the base takes, and lets `no` be empty.
    auto onNo = [no](engine::Ref*) {
        if (no) no();
    };
    if (!initWithText(LocalizedString::getInstance()->getValueForKey(textKey), onNo)) return false;
    yes_ = std::move(yes);
    // Moves the text up to make room for the buttons at y -60.
    if (engine::Node* text = getChildByTag(kTextTag)) text->setPosition(0.f, 45.f);
    // Captures a bare `this`: the dialog holds its buttons, so a counted reference back to it
    // would keep both alive for good.
    yesButton_ = button(yesKey, [this](engine::Ref*) {
        if (yes_) yes_();
    });
    noButton_ = button(noKey, [this](engine::Ref*) { runCallback(); });
    yesButton_->setPosition(-120.f, -60.f);
    noButton_->setPosition(120.f, -60.f);
    auto buttons = my::Menu::create(yesButton_, noButton_);
    buttons->setPosition(0.f, 0.f);
    addChild(buttons.get(), 2);
    // Has to follow the creation of both buttons, since it uses them without a null check.
    setYesHighlighted(false);
    return true;
}

void ChoiceDialog::setYesHighlighted(bool yes) {
    yesHighlighted_ = yes;
    if (yes) {
        yesButton_->selected();
        noButton_->unselected();
    } else {
        noButton_->selected();
        yesButton_->unselected();
    }
}

// With two answers the direction does not matter: each move key flips the highlight, so pressing
// left twice ends where it began.
void ChoiceDialog::keyPressed(engine::KeyCode key) {
    if (SelectKeys::isHorizontal(key) || SelectKeys::moveStep(key, 1) != 0)
        setYesHighlighted(!yesHighlighted_);
}

void ChoiceDialog::keyReleased(engine::KeyCode key) {
    // Move keys did their work on the press. Dropping their release first means one key can never
    // both move the highlight and answer.
    if (SelectKeys::isHorizontal(key) || SelectKeys::moveStep(key, 1) != 0) return;
    if (SelectKeys::isBack(key)) {
        runCallback();
    } else if (SelectKeys::isChoose(key)) {
        if (yesHighlighted_) {
            if (yes_) yes_();
        } else {
            runCallback();
        }
    }
}

engine::RefPtr<QuitDialog> QuitDialog::create(std::function<void()> quit, std::function<void()> stay) {
    engine::RefPtr<QuitDialog> dialog(new QuitDialog);
    return dialog->initWithTexts("quit_game", "yes", "no", std::move(quit), std::move(stay)) ? dialog
                                                                                             : nullptr;
}
