#pragma once
// What a paused or practised play shows over its screen, and the keys and clicks that drive it:
// P, pad Start or the corner button pauses, the pause menu (resume, retry, practise from here, leave), the
// count-in's beats on resuming, and in a practice the strip of measures with its keys (measures while paused;
// loop marks, speed and automatic play at any time). The rules are the core's; this only calls them and shows
// what they say.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/KeyCode.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "play/PauseButton.h"
#include "play/PauseMenu.h"
#include "play/PracticeKeys.h"
#include "play/PracticeStrip.h"

class PlayCore;

class PauseControls {
  public:
    /// Z-order over the play's pictures.
    static constexpr int kZOrder = 900;

    /// Controls of `core`'s play drawn on `screen` (both outlive it); `leave` leaves the play as
    /// the back key does; a practice's strip names `title`.
    PauseControls(engine::Node& screen, PlayCore& core, std::function<void()> leave, std::string title = {});
    PauseControls(const PauseControls&) = delete;
    PauseControls& operator=(const PauseControls&) = delete;

    /// A key pressed at wall instant `wallMs`; true when it was taken here (it then hits no drum).
    bool keyPressed(engine::KeyCode key, double wallMs);
    /// A running play pauses (the pause key, the corner button, the window losing the focus).
    void pauseNow(double wallMs);
    /// Shows what the core's state is now (after each frame of the rules).
    void frame();
    /// The play pauses in the first frame that it runs.
    void pauseOnceRunning() { pauseWhenRunning_ = true; }

    my::PauseMenu* menu() const { return menu_.get(); }
    /// The corner button that pauses; shown while the play runs.
    my::PauseButton* button() const { return button_.get(); }
    my::PracticeStrip* strip() const { return strip_.get(); }
    /// The count-in's beat on screen; none while not counting in.
    engine::Label* countInLabel() const { return countIn_.get(); }

  private:
    void choose(my::PauseMenu::Choice choice);
    void act(PracticeAction action);
    void showMenu(bool shown);
    void showStrip();

    engine::Node& screen_;
    PlayCore& core_;
    std::function<void()> leave_;
    std::string title_;
    engine::RefPtr<my::PauseButton> button_;
    engine::RefPtr<my::PauseMenu> menu_;
    /// The menu was made for a practice (it then offers no practice).
    bool menuForPractice_ = false;
    engine::RefPtr<my::PracticeStrip> strip_;
    engine::RefPtr<engine::Label> countIn_;
    int32_t shownBeat_ = 0;
    bool pauseWhenRunning_ = false;
};
