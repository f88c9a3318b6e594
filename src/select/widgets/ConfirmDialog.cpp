/*
 * Puts two framed buttons under a question and leads each answer to one of two callbacks. The "no"
 * action is given to the base dialog as its own callback, so the no button, the back key and a
 * choosing key on "no" all go through runCallback. The "yes" action is kept in yesCallback_ and
 * runs from the yes button or from a choosing key while yesHighlighted_ is set. A key press moves
 * the highlight and a key release answers.
 */
#include "select/widgets/ConfirmDialog.h"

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
    // Each look needs a label of its own, since a node has one parent. The label sits at half of
    // the 200 width and 2 above half of the 60 height.
    for (engine::Node* look :
         {static_cast<engine::Node*>(normal.get()), static_cast<engine::Node*>(selected.get())}) {
        if (auto label = Config::createLabel(text, 24.f, false)) {
            // Dark on the white highlighted look, so the highlighted answer stays readable.
            if (look == selected.get())
                label->setTextColor({0, 112, 112, 255});
            else
                label->enableShadow({64, 64, 64, 255}, {2.f, -2.f});
            label->setPosition(100.f, 32.f);
            look->addChild(label.get());
        }
    }
    return engine::MenuItemSprite::create(normal.get(), selected.get(), std::move(callback));
}

}  // namespace

engine::RefPtr<ConfirmDialog> ConfirmDialog::create(const std::string& question, std::function<void()> yes,
                                                    std::function<void()> no, const char* yesKey,
                                                    const char* noKey) {
    engine::RefPtr<ConfirmDialog> dialog(new ConfirmDialog);
    return dialog->initWithQuestion(question, std::move(yes), std::move(no), yesKey, noKey) ? dialog
                                                                                            : nullptr;
}

bool ConfirmDialog::initWithQuestion(const std::string& question, std::function<void()> yes,
                                     std::function<void()> no, const char* yesKey, const char* noKey) {
    // Calling an empty std::function throws, so the check lets a caller pass no action;
    // yesCallback_ is checked likewise.
    auto onNo = [no](engine::Ref*) {
        if (no) no();
    };
    if (!initWithText(question, onNo)) return false;
    yesCallback_ = std::move(yes);
    if (engine::Node* text = getChildByTag(kTextTag)) text->setPosition(0.f, 45.f);
    // The dialog holds the buttons, so a counted reference to it in their callbacks would be a
    // cycle that never frees; hence the plain `this`.
    yes_ = button(yesKey, [this](engine::Ref*) {
        if (yesCallback_) yesCallback_();
    });
    no_ = button(noKey, [this](engine::Ref*) { runCallback(); });
    yes_->setPosition(-120.f, -60.f);
    no_->setPosition(120.f, -60.f);
    auto buttons = my::Menu::create(yes_, no_);
    buttons->setPosition(0.f, 0.f);
    addChild(buttons.get(), 2);
    // Comes after both buttons are made, because it calls into each of them.
    setYesHighlighted(false);
    return true;
}

void ConfirmDialog::setYesHighlighted(bool yes) {
    yesHighlighted_ = yes;
    if (yes) {
        yes_->selected();
        no_->unselected();
    } else {
        no_->selected();
        yes_->unselected();
    }
}

void ConfirmDialog::keyPressed(engine::KeyCode key) {
    if (SelectKeys::isHorizontal(key) || SelectKeys::moveStep(key, 1) != 0)
        setYesHighlighted(!yesHighlighted_);
}

void ConfirmDialog::keyReleased(engine::KeyCode key) {
    // A key that moved the highlight when pressed ends here, so one stroke cannot both move and
    // answer.
    if (SelectKeys::isHorizontal(key) || SelectKeys::moveStep(key, 1) != 0) return;
    if (SelectKeys::isBack(key)) {
        runCallback();
    } else if (SelectKeys::isChoose(key)) {
        if (yesHighlighted_) {
            if (yesCallback_) yesCallback_();
        } else {
            runCallback();
        }
    }
}
