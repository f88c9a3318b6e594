#pragma once
// The calibration screen, opened from the settings page: by sound, a click every 500 ms to tap on;
// by picture, a silent mark that meets a line every 500 ms. Four beats to take in, then 32 to tap
// on with a don key, any pad button or a click. The screen shows the estimate, its spread and the
// taps it used; "Save" puts it into the note offset (sound) or the display offset (picture).
// Leaving any other way changes nothing. Buttons answer the arrows, Return, the drum and pad keys
// and the mouse; Escape leaves (or stops a run).

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "settings/CalibrationSession.h"

class CalibrationScene : public engine::Layer {
  public:
    enum class State { Ready, Running, Done };
    /// The click track of the sound run.
    static constexpr const char* kClickTrack = "calibration/clicks.ogg";

    /// `saved` runs after "Save" has written the settings (the page that opened the screen shows
    /// the new value).
    static engine::RefPtr<engine::Scene> createScene(CalibrationMode mode, std::function<void()> saved = {});
    static engine::RefPtr<CalibrationScene> create(CalibrationMode mode, std::function<void()> saved = {});

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    /// Starts a run (from Ready or Done).
    void start();
    /// A tap made at `instant` (ms on the engine's clock); counted only while running.
    void tap(double instant);
    /// Writes the estimate into the setting of the mode and saves the settings, then leaves.
    void save();
    /// Back to the settings page without changing anything.
    void leave();

    State state() const { return state_; }
    CalibrationMode mode() const { return mode_; }
    const CalibrationSession& session() const { return session_; }
    const OffsetEstimate& estimate() const { return estimate_; }
    const engine::Label* status() const { return status_.get(); }
    /// The buttons shown now, left to right, and the one the keys are on.
    const std::vector<engine::MenuItemSprite*>& buttons() const { return buttons_; }
    int highlighted() const { return highlight_; }
    /// The run's time (ms on its own time line) at engine instant `instant`.
    double sessionTime(double instant) const;

  private:
    CalibrationScene(CalibrationMode mode, std::function<void()> saved)
        : mode_(mode), saved_(std::move(saved)) {}
    bool init() override;
    /// What a button does.
    enum class Action { Start, Save, Again, Back };
    void showButtons(const std::vector<Action>& actions);
    void highlight(int index);
    void choose(Action action);
    void finish();
    void stopRun();
    void drawPicture(double at);
    void onKeyPressed(engine::KeyCode key, double instant);

    CalibrationMode mode_;
    std::function<void()> saved_;
    State state_ = State::Ready;
    CalibrationSession session_;
    OffsetEstimate estimate_;
    int musicId_ = -1;
    double startMillis_ = 0.0;
    bool leaving_ = false;
    engine::RefPtr<engine::Label> status_;
    engine::RefPtr<engine::DrawNode> picture_;
    engine::RefPtr<engine::Node> menu_;
    std::vector<engine::MenuItemSprite*> buttons_;
    std::vector<Action> actions_;
    int highlight_ = 0;
    std::set<engine::KeyCode> held_;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
