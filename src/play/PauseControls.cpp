/*
 * Turns keys, clicks and the core's state into a pause menu, a practice strip, a corner button and
 * a count-in label. Input ends in a call on the core, and frame() then reads the core back and
 * creates, shows or removes the widgets to match. No pause state is kept here apart from the
 * request to pause once running, so frame() has to run after the core changes.
 */
#include "play/PauseControls.h"

#include <string>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "play/DrumKeys.h"
#include "play/PlayCore.h"
#include "play/Practice.h"
#include "settings/Config.h"

PauseControls::PauseControls(engine::Node& screen, PlayCore& core, std::function<void()> leave,
                             std::string title)
    : screen_(screen), core_(core), leave_(std::move(leave)), title_(std::move(title)) {}

// The order of the tests decides who gets a key: the drum while the play runs, then the menu, then
// the pause key, then the practice keys. What is left over is taken while paused, so it cannot
// reach the drum.
bool PauseControls::keyPressed(engine::KeyCode key, double wallMs) {
    if (core_.state != PlayCore::Playing) return false;
    const PlaySettings& settings = core_.settings();
    // A key given to the drum always drums.
    if (drumSideForKey(key, settings.pads) && !core_.isPaused()) return false;
    // The core still counts as paused during the count-in. The menu gets no keys then, and a pause
    // key is taken without effect.
    const bool counting = core_.countInBeatsLeft().has_value();
    if (core_.isPaused() && !counting && menu_ && menu_->keyPressed(key)) return true;
    if (!core_.isPaused() && my::PauseMenu::isPauseKey(key)) {
        pauseNow(wallMs);
        return true;
    }
    if (core_.isPractice())
        if (const std::optional<PracticeAction> action = practiceActionForKey(key, settings.pads)) {
            act(*action);
            return true;
        }
    // While paused no key drums.
    return core_.isPaused();
}

void PauseControls::pauseNow(double wallMs) {
    // A count-in also stops here, because the core is still paused until it ends.
    if (core_.state != PlayCore::Playing || core_.isPaused()) return;
    core_.pause(wallMs);
    // Brings the menu up at once instead of in the next frame.
    frame();
}

void PauseControls::act(PracticeAction action) {
    // A step other than zero is a move between measures; zero means the action is one of those in
    // the switch.
    if (const int step = measureStep(action)) {
        core_.moveMeasure(step);
        return;
    }
    switch (action) {
        case PracticeAction::LoopStart:
            core_.markLoopStart();
            break;
        case PracticeAction::LoopEnd:
            core_.markLoopEnd();
            break;
        case PracticeAction::ClearLoop:
            core_.clearLoop();
            break;
        case PracticeAction::Slower:
            core_.setSpeed(core_.speed() - Practice::kSpeedStep);
            break;
        case PracticeAction::Faster:
            core_.setSpeed(core_.speed() + Practice::kSpeedStep);
            break;
        case PracticeAction::ToggleAutoPlay:
            core_.setAutoPlay(!core_.autoPlay());
            break;
        default:
            break;
    }
}

void PauseControls::choose(my::PauseMenu::Choice choice) {
    using Choice = my::PauseMenu::Choice;
    const double now = engine::getMillis();
    switch (choice) {
        case Choice::Resume:
            core_.resume(now);
            break;
        case Choice::Retry:
            core_.restart();
            break;
        case Choice::Practice:
            core_.startPractice({core_.currentMeasure(), std::nullopt, core_.speed()});
            break;
        case Choice::Leave:
            // Returns without frame(), since leaving may end the play that these widgets belong
            // to.
            if (leave_) leave_();
            return;
    }
    frame();
}

void PauseControls::showMenu(bool shown) {
    // The rows depend on whether this is a practice, so a menu made before the mode changed is
    // thrown away and built again below.
    if (shown && menu_ && menuForPractice_ != core_.isPractice()) {
        menu_->removeFromParent();
        menu_ = nullptr;
    }
    if (!shown) {
        if (menu_) menu_->removeFromParent();
        menu_ = nullptr;
        return;
    }
    // Called each frame, so a menu already up is kept, and with it the highlighted row.
    if (menu_) return;
    using Choice = my::PauseMenu::Choice;
    std::vector<Choice> choices{Choice::Resume, Choice::Retry};
    // A practice is what the menu would open; a dan course and a replay have none.
    if (!core_.isPractice() && !core_.isDan() && !core_.isReplay()) choices.push_back(Choice::Practice);
    choices.push_back(Choice::Leave);
    menu_ = my::PauseMenu::create(std::move(choices), [this](Choice choice) { choose(choice); });
    menuForPractice_ = core_.isPractice();
    if (menu_) screen_.addChild(menu_.get(), kZOrder);
}

void PauseControls::showStrip() {
    if (!core_.isPractice()) {
        if (strip_) strip_->removeFromParent();
        strip_ = nullptr;
        return;
    }
    if (!strip_) {
        const engine::Size window = engine::Director::getInstance().getWinSize();
        // The core moves by steps, so a clicked measure is turned into a difference: measure 12
        // clicked while at 9 moves by 3.
        strip_ = my::PracticeStrip::create(
            window.width, core_.measures().measures(),
            [this](int measure) { core_.moveMeasure(measure - core_.currentMeasure()); },
            [this](PracticeAction action) { act(action); });
        if (!strip_) return;
        strip_->setTitle(title_);
        strip_->setPosition(0.f, window.height - my::PracticeStrip::kHeight);
        // One above the menu, whose layer takes every touch that reaches it; at a lower order the
        // strip could not be clicked while paused.
        screen_.addChild(strip_.get(), kZOrder + 1);
    }
    my::PracticeStrip::State state;
    state.current = core_.currentMeasure();
    state.clockMs = core_.clock;
    // A complete loop gives both ends. With only its start marked, the state's loopEnd is left as
    // it was constructed.
    if (const std::optional<MeasureLoop> loop = core_.loop()) {
        state.loopStart = loop->first;
        state.loopEnd = loop->last;
    } else {
        state.loopStart = core_.loopStartMark();
    }
    state.speed = core_.speed();
    state.autoPlay = core_.autoPlay();
    strip_->show(state);
}

void PauseControls::frame() {
    if (pauseWhenRunning_ && core_.state == PlayCore::Playing) {
        // Cleared before pausing, so the request works once and a later resume is not paused
        // again.
        pauseWhenRunning_ = false;
        core_.pause(engine::getMillis());
    }
    const std::optional<int32_t> beat = core_.countInBeatsLeft();
    // The button is made on the first frame and then kept; if creation fails, the next frame tries
    // again.
    if (!button_) {
        button_ = my::PauseButton::create([this] { pauseNow(engine::getMillis()); });
        if (button_) {
            // Below the practice strip, clear of the lane and the drum.
            const engine::Size window = engine::Director::getInstance().getWinSize();
            button_->setPosition(10.f,
                                 window.height - my::PracticeStrip::kHeight - my::PauseButton::kSize - 6.f);
            screen_.addChild(button_.get(), kZOrder);
        }
    }
    if (button_) button_->setVisible(core_.state == PlayCore::Playing && !core_.isPaused());
    // Without the test on `beat` the menu would cover the count-in, during which the core is still
    // paused.
    showMenu(core_.state == PlayCore::Playing && core_.isPaused() && !beat);
    showStrip();
    // The label is made at the first count-in and afterwards only hidden and shown.
    if (beat && !countIn_) {
        const engine::Size window = engine::Director::getInstance().getWinSize();
        countIn_ = Config::createLabel(" ", 120.f, false);
        if (!countIn_) return;
        countIn_->enableOutline({0, 0, 0, 255}, 6);
        countIn_->setPosition(window.width * 0.5f, window.height * 0.5f + 60.f);
        screen_.addChild(countIn_.get(), kZOrder + 2);
    }
    if (!countIn_) return;
    countIn_->setVisible(beat.has_value());
    // The text is set only when the number changes: a beat of 3 lasting many frames sets it once.
    // Outside a count-in shownBeat_ goes back to 0, so the next one sets its first number afresh.
    if (beat && *beat != shownBeat_) countIn_->setString(std::to_string(*beat));
    shownBeat_ = beat.value_or(0);
}
