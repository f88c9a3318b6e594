#pragma once
// The menu over a paused play: the screen dims under a small column of choices (resume, retry,
// practise from here, leave). Up and Down (the d-pad, the katsu keys) move the highlight, Return
// (pad A, the don keys) chooses, P or pad Start resumes at once; a click or tap chooses a row.
// Every touch is taken while it shows, so the drum under it is not hit.

#include <functional>
#include <vector>

#include "engine/EventListenerTouch.h"
#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace my {

class PauseMenu : public engine::Layer {
  public:
    enum class Choice { Resume, Retry, Practice, Leave };
    using Chosen = std::function<void(Choice)>;

    /// A menu of `choices` in that order, the first highlighted; `chosen` runs on each choice
    /// (the menu stays until its owner removes it).
    static engine::RefPtr<PauseMenu> create(std::vector<Choice> choices, Chosen chosen);

    /// P and the pad's Start: they pause a play and resume it from the menu.
    static bool isPauseKey(engine::KeyCode key) {
        return key == engine::KeyCode::P || key == engine::KeyCode::ControllerStart;
    }
    /// A key pressed while the menu shows; true when the menu used it.
    bool keyPressed(engine::KeyCode key);
    const std::vector<Choice>& choices() const { return choices_; }
    int highlighted() const { return highlight_; }
    void setHighlighted(int row);
    /// The row's item, for the pointer: its position in world space is where a click chooses it.
    engine::MenuItem* item(int row) const;
    /// The localised text of a choice.
    static const char* textKey(Choice choice);

    void onEnter() override;
    void onExit() override;

  protected:
    PauseMenu() = default;

  private:
    bool initWithChoices(std::vector<Choice> choices, Chosen chosen);
    void choose(int row);

    std::vector<Choice> choices_;
    Chosen chosen_;
    int highlight_ = 0;
    std::vector<engine::RefPtr<engine::MenuItemSprite>> items_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> swallow_;
};

}  // namespace my
