#pragma once
// Scene change through a colour (black by default): the colour fades in over half the duration,
// the scenes swap, and it fades out over the other half.

#include "engine/Geometry.h"
#include "engine/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
  public:
    static RefPtr<TransitionFade> create(float duration, Scene* scene, const Color3B& color = {0, 0, 0});

    void onEnter() override;
    void onExit() override;

  private:
    TransitionFade() = default;
    Color3B color_;
};

}  // namespace engine
