#pragma once
// The confetti fountain of gogo time: six emitters along the bottom of the window, fanned out,
// for 5 seconds. Empty when tk_particle is 0 or the theme has no particle picture.

#include "engine/Node.h"

class Splash : public engine::Node {
  public:
    static constexpr int kEmitterCount = 6;
    static constexpr float kLifetime = 5.f;

    static engine::RefPtr<Splash> create();
    bool init() override;

  protected:
    Splash() = default;
};
