#pragma once
// The screen change between song select, play and results: a theme picture wipes over the
// outgoing screen until it covers the window, then uncovers the incoming one.
// Type 0: in from the left and back out to the left; 1: in from the right, out to the left;
// 2: in from the bottom, out to the top. Without a picture that loads, or with another type,
// the change is an immediate switch.

#include <cstdint>
#include <string>

#include "engine/TransitionScene.h"

class TransitionTexture : public engine::TransitionScene {
  public:
    /// Tag of the wipe layer while the change runs.
    static constexpr int kWipeLayerTag = 0x7717;
    static constexpr float kEdgeWidth = 50.f;

    /// A change of `duration` seconds into `scene` wiping `picture` of type `type`.
    static engine::RefPtr<TransitionTexture> create(float duration, engine::Scene* scene,
                                                    const std::string& picture, int type);
    /// The same without a picture: an immediate switch.
    static engine::RefPtr<TransitionTexture> create(float duration, engine::Scene* scene);

    /// Moves the running side wipe to the left edge.
    void changeLayerType();
    /// Moves the running up-down wipe to the top edge.
    void changeUpdownLayerType();

    void onEnter() override;
    void onExit() override;

    std::string picture;
    int32_t wipeType = 0;

  protected:
    TransitionTexture() = default;

  private:
    void swapScreens();
};
