#pragma once
// Runs the frame loop and owns the scene stack, the scheduler, the action manager, the event
// dispatcher and the renderer. The design area is 720 units high and as wide as the window's
// aspect asks (w × 720 ÷ h); it is letter-boxed into the window keeping its aspect, centred.

#include <map>
#include <memory>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

namespace engine {

class ActionManager;
class Backend;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;
struct InputEvent;

/// The custom event sent when the window loses the keyboard's focus.
inline constexpr const char* kFocusLostEvent = "event_focus_lost";

class Director {
  public:
    /// The one director, created on first use.
    static Director& getInstance();
    /// The director if it exists, else null (for destructors that must not create one).
    static Director* peekInstance();
    static void destroyInstance();

    /// The back end that supplies time, input and the graphics device; not owned. Setting one
    /// also sets the design resolution from its output size.
    void setBackend(Backend* backend);
    Backend* getBackend() const { return backend_; }
    Renderer& getRenderer() { return *renderer_; }
    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }

    // Design resolution -------------------------------------------------------------------------
    /// Sets the design area (design units); it is shown whole and centred in the output.
    void setDesignResolutionSize(float width, float height);
    /// The design area for an output of `pixels`: width × 720 ÷ height by 720.
    static Size designSizeFor(const Size& pixels);
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    /// World (y up) to output pixels (y down) for the current output size.
    AffineTransform getWorldToPixels() const;
    /// Output pixel (y down) to world point.
    Vec2 convertToWorld(float pixelX, float pixelY) const;

    // Frame loop ---------------------------------------------------------------------------------
    /// Seconds between frames (1/60 by default).
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    /// Frames run so far (drawn or not); the first frame sees 0.
    unsigned getTotalFrames() const { return totalFrames_; }
    /// When off, frames still run input, updates, actions, queued work and scene changes, but
    /// nothing is rasterised (batch runs, rule tests). On by default.
    void setDrawingEnabled(bool enabled) { drawingEnabled_ = enabled; }
    bool isDrawingEnabled() const { return drawingEnabled_; }
    /// The next frame reports a frame time of zero.
    void setNextDeltaTimeZero(bool zero) { nextDeltaTimeZero_ = zero; }
    /// While stopped, frames only handle input and queued work; nothing updates or draws.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    /// Ends the loop after the current frame.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    /// Runs one frame: input, updates, queued main-thread work, scene change, drawing (when
    /// enabled), waiting.
    void mainLoop();
    /// Runs frames until `end()` or a quit event; needs a back end.
    void run();
    /// Back to the state of a fresh director: scenes exited and released, every listener,
    /// callback and action dropped, counters cleared, no back end.
    void reset();

    // Scene stack --------------------------------------------------------------------------------
    /// Starts with `scene` (when no scene runs yet).
    void runWithScene(Scene* scene);
    /// Replaces the top of the stack; the old scene is cleaned up. Takes effect at the next frame.
    void replaceScene(Scene* scene);
    /// Puts `scene` on top; the scene below is kept (and exits) until popped back.
    void pushScene(Scene* scene);
    /// Drops the top scene; the one below returns. Popping the last scene ends the loop.
    void popScene();
    void popToRootScene() { popToSceneStackLevel(1); }
    /// Pops until `level` scenes are left (0 ends the loop).
    void popToSceneStackLevel(int level);
    /// The scene being shown (until a pending change takes effect at the next frame).
    Scene* getRunningScene() const { return runningScene_.get(); }
    /// The scene under the top of the stack, or null.
    Scene* getSceneBelowTop() const;
    size_t getSceneStackSize() const { return stack_.size(); }
    /// Whether the scene being replaced is cleaned up (false for a push).
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

  private:
    Director();
    ~Director();
    void scheduleActions();
    void setNextScene();
    /// Ends a transition that another scene change replaced before it finished.
    void cutShort(TransitionScene& transition, bool nextIsTransition);
    void cleanupReplacedScenes();
    void handleInput(const InputEvent& event);
    void drawScene();

    Backend* backend_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;

    Size designSize_{1280.f, 720.f};
    double animationInterval_ = 1.0 / 60.0;
    double lastTime_ = 0.0;
    bool haveLastTime_ = false;
    unsigned totalFrames_ = 0;
    bool nextDeltaTimeZero_ = false;
    bool animating_ = true;
    bool drawingEnabled_ = true;
    bool ended_ = false;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    std::vector<RefPtr<Scene>> replaced_;
    bool sendCleanupToScene_ = false;

    std::map<int, Touch> touches_;  ///< touches down, by id (map nodes keep their address)
};

}  // namespace engine
