#pragma once
// The first screen: title and version fade in while the slow start-up work is spread over a few
// frames (chart folder, theme and library scan, then the play screen's pictures), before song
// select takes over through a fade.

#include <chrono>
#include <cstdint>

#include "engine/Layer.h"
#include "engine/Scene.h"

class LogoScene : public engine::Layer {
  public:
    /// Seconds the title shows before the scan, and at least after it until the hand-over.
    static constexpr float kScanDelay = 0.6f;
    static constexpr float kHandOverDelay = 1.0f;
    /// Longest frame time counted, so the slow frames of the scan do not cut the title short.
    static constexpr float kMaxFrameTime = 0.05f;
    /// Time spent reading the library in each frame.
    static constexpr std::chrono::milliseconds kReadingSlice{12};

    /// A new scene holding a new start screen; empty, reported on stderr, when it cannot be made.
    static engine::RefPtr<engine::Scene> createScene();
    /// The layer with title and version fading in; sends the remote configuration request.
    static engine::RefPtr<LogoScene> create();
    bool init() override;
    /// Advances `elapsed` by the capped frame time, then does the work of the current `step`.
    void update(float dt) override;

    /// 0 showing, 1 scanning, 2 preloading, 3 waiting for the hand-over, 4 handed over.
    int32_t step = 0;
    float elapsed = 0.f;

  protected:
    LogoScene() = default;
};
