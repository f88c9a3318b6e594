#pragma once
// The question asked by the back key on the genre list with nothing open: quit the game? Two
// buttons, "yes" and "no"; the arrows (and the katsu keys or the d-pad) move the highlight
// between them, Return or a don key chooses, the back key or a tap beside them means no.
// "no" is highlighted first, so a stray Return keeps the game running.

#include <functional>

#include "engine/MenuItem.h"
#include "select/widgets/Dialog.h"

class QuitDialog : public Dialog {
  public:
    static engine::RefPtr<QuitDialog> create(std::function<void()> quit, std::function<void()> stay);
    bool initWithCallbacks(std::function<void()> quit, std::function<void()> stay);

    bool isYesHighlighted() const { return yesHighlighted_; }
    void setYesHighlighted(bool yes);

  protected:
    QuitDialog() = default;
    void keyPressed(engine::KeyCode key) override;
    void keyReleased(engine::KeyCode key) override;

  private:
    std::function<void()> quit_;
    engine::RefPtr<engine::MenuItemSprite> yes_;
    engine::RefPtr<engine::MenuItemSprite> no_;
    bool yesHighlighted_ = false;
};
