#pragma once
// A question with two answers: the text, then two buttons, "yes" on the left and "no" on the
// right. The arrows (and the katsu keys or the d-pad) move the highlight between them, Return or
// a don key chooses, the back key or a tap beside them means no. "no" is highlighted first, so a
// stray Return takes the safe answer.

#include <functional>
#include <string>

#include "engine/MenuItem.h"
#include "select/widgets/Dialog.h"

class ChoiceDialog : public Dialog {
  public:
    /// Texts are keys of the localized strings.
    static engine::RefPtr<ChoiceDialog> create(const char* textKey, const char* yesKey, const char* noKey,
                                               std::function<void()> yes, std::function<void()> no);
    bool initWithTexts(const char* textKey, const char* yesKey, const char* noKey, std::function<void()> yes,
                       std::function<void()> no);

    bool isYesHighlighted() const { return yesHighlighted_; }
    void setYesHighlighted(bool yes);

  protected:
    ChoiceDialog() = default;
    void keyPressed(engine::KeyCode key) override;
    void keyReleased(engine::KeyCode key) override;

  private:
    std::function<void()> yes_;
    engine::RefPtr<engine::MenuItemSprite> yesButton_;
    engine::RefPtr<engine::MenuItemSprite> noButton_;
    bool yesHighlighted_ = false;
};

/// The question asked by the back key on the genre list with nothing open: quit the game?
class QuitDialog : public ChoiceDialog {
  public:
    static engine::RefPtr<QuitDialog> create(std::function<void()> quit, std::function<void()> stay);

  protected:
    QuitDialog() = default;
};
