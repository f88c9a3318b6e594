#pragma once
// A yes-or-no question ("quit the game?", "set this song's offset?"). Two buttons, "yes" and
// "no"; the arrows (and the katsu keys or the d-pad) move the highlight between them, Return or a
// don key chooses, the back key or a tap beside them means no. "no" is highlighted first, so a
// stray Return changes nothing.

#include <functional>
#include <string>

#include "engine/MenuItem.h"
#include "select/widgets/Dialog.h"

class ConfirmDialog : public Dialog {
  public:
    /// Asks `question`; `yes` or `no` runs on the answer (the dialog stays until a caller removes it).
    /// The buttons show the localized strings of `yesKey` and `noKey`.
    static engine::RefPtr<ConfirmDialog> create(const std::string& question, std::function<void()> yes,
                                                std::function<void()> no, const char* yesKey = "yes",
                                                const char* noKey = "no");
    bool initWithQuestion(const std::string& question, std::function<void()> yes, std::function<void()> no,
                          const char* yesKey = "yes", const char* noKey = "no");

    bool isYesHighlighted() const { return yesHighlighted_; }
    void setYesHighlighted(bool yes);

  protected:
    ConfirmDialog() = default;
    void keyPressed(engine::KeyCode key) override;
    void keyReleased(engine::KeyCode key) override;

  private:
    std::function<void()> yesCallback_;
    engine::RefPtr<engine::MenuItemSprite> yes_;
    engine::RefPtr<engine::MenuItemSprite> no_;
    bool yesHighlighted_ = false;
};
