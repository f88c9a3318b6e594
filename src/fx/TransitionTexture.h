#pragma once
// The screen change between song select, play and results: a theme picture wipes over the
// outgoing screen until it covers the window, then uncovers the incoming one.
// Without a picture that loads, or with a kind not named below, the change is an immediate switch.

#include <cstdint>
#include <string>

#include "engine/TransitionScene.h"

/// Which way the wipe crosses the window (the wipe type of the theme's screen changes).
enum class WipeKind : int32_t {
    FromLeft = 0,    // in from the left and back out to the left
    FromRight = 1,   // in from the right, out to the left
    FromBottom = 2,  // in from the bottom, out to the top
};

class TransitionTexture : public engine::TransitionScene {
  public:
    /// Tag of the wipe layer while the change runs.
    static constexpr int kWipeLayerTag = 0x7717;
    static constexpr float kEdgeWidth = 50.f;

    /// A change of `duration` seconds into `scene` wiping `picture` the way `type` says.
    static engine::RefPtr<TransitionTexture> create(float duration, engine::Scene* scene,
                                                    const std::string& picture, WipeKind type);
    /// The same without a picture: an immediate switch.
    static engine::RefPtr<TransitionTexture> create(float duration, engine::Scene* scene);

    /// Moves the running side wipe to the left edge.
    void changeLayerType();
    /// Moves the running up-down wipe to the top edge.
    void changeUpdownLayerType();

    void onEnter() override;
    void onExit() override;

    std::string picture;
    WipeKind wipeType = WipeKind::FromLeft;

  protected:
    TransitionTexture() = default;

  private:
    void swapScreens();
};
