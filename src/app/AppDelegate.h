#pragma once
// The application object: launches the game on a drawing surface, follows it into the
// background and back, and destroys the long-lived singletons when it goes.

#include <functional>

#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {
class Backend;
}

class AppDelegate {
  public:
    /// `createView` makes the drawing surface when the director has none yet; the surface stays
    /// owned by the caller and must outlive the application object.
    explicit AppDelegate(std::function<engine::Backend*()> createView);
    /// Destroys Config, ThemeReader, TjaReader, LocalizedString, GameData, Utility and Platform, in
    /// that order.
    ~AppDelegate();

    /// Attaches the surface, sets the design resolution (720 high, width after the surface's
    /// aspect) and 60 frames per second, loads the settings and runs the first scene. False when
    /// no surface could be made.
    bool applicationDidFinishLaunching();
    /// The scene the launch runs instead of the start screen (a chart played from the command
    /// line); it is made after the settings are loaded. Empty for the start screen.
    void setFirstScene(std::function<engine::RefPtr<engine::Scene>()> make) { firstScene_ = std::move(make); }
    /// Stops the frame loop, then saves the settings.
    void applicationDidEnterBackground();
    /// Frames at the rate tk_frame_rate asks for on the director's back end (a headless run
    /// keeps its own).
    static void applyFrameRate();
    /// Restarts the frame loop.
    void applicationWillEnterForeground();

  private:
    std::function<engine::Backend*()> createView_;
    std::function<engine::RefPtr<engine::Scene>()> firstScene_;
};
