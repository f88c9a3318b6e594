#pragma once
// The settings screen: title, return button and the scrolling settings page. Pushed over song
// select; leaving it saves the page and shows song select again, rebuilt when the library, the
// song order, the font or the language changed.

#include "engine/DrawNode.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace my {
class ScrollLayer;
}
class SettingsLayer;

class SettingsScene : public engine::Layer {
  public:
    /// A new scene holding a new settings screen; empty, reported on stderr, when it cannot be made.
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<SettingsScene> create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// Saves the page and leaves (once; later calls do nothing).
    void returnCallback(engine::Ref* sender);

    SettingsLayer* getSettingsLayer() const { return settingsLayer; }
    my::ScrollLayer* getScrollLayer() const { return scrollLayer; }
    /// The control the keyboard is on: row and column of the page's controls; row −1 before
    /// the first arrow key.
    int getFocusRow() const { return focusRow; }
    int getFocusColumn() const { return focusColumn; }

    /// Design units the page moves for one wheel step.
    static constexpr float kWheelStep = 80.f;

  private:
    SettingsScene() = default;
    void onKeyPressed(engine::KeyCode key);
    void onKeyReleased(engine::KeyCode key);
    void moveFocus(int rows, int columns);
    /// Moves by `steps` controls in reading order, over row ends.
    void stepFocus(int steps);
    void activateFocus();
    void showFocus();
    /// Moves the page by `dy` (positive: towards its end), kept inside its bounds.
    void scrollBy(float dy);

    SettingsLayer* settingsLayer = nullptr;
    my::ScrollLayer* scrollLayer = nullptr;
    engine::RefPtr<engine::DrawNode> focusFrame;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
    int focusRow = -1;
    int focusColumn = 0;
    bool leaving = false;
};
