#pragma once
// Base of the scene changes: shows the outgoing and the incoming scene while an effect runs, with
// input switched off. A subclass starts its effect in onEnter and calls finish() when it is over;
// the director then shows the incoming scene from the next frame.

#include "engine/Scene.h"

namespace engine {

class TransitionScene : public Scene {
  public:
    /// A change of `duration` seconds from the running scene to `scene` (from the scene a running
    /// transition brings in, when one runs).
    static RefPtr<TransitionScene> create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);

    /// Ends the change: the incoming scene replaces this one at the next frame.
    void finish();

    /// Ends the change at once because another scene change replaced it: this scene and the
    /// outgoing one leave, and so does the incoming one when `inSceneLeaves`. The director calls it.
    void cutShort(bool inSceneLeaves);

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    /// Draws the outgoing scene, then the incoming one over it.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

  protected:
    TransitionScene();
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.f;

  private:
    void setNewScene();
    bool sendCleanupToScene_ = false;
};

}  // namespace engine
