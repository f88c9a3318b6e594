#pragma once
// The first screen: title and version fade in while the slow start-up work is spread over a few
// frames (chart folder, theme and library scan, then the play screen's pictures), before song
// select takes over through a fade.

#include <array>
#include <cstdint>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "theme/ThemeCatalogue.h"

class LogoScene : public engine::Layer {
  public:
    /// Seconds the title shows before the scan, and at least after it until the hand-over.
    static constexpr float kScanDelay = 0.6f;
    static constexpr float kHandOverDelay = 1.0f;
    /// Longest frame time counted, so the slow frames of the scan do not cut the title short.
    static constexpr float kMaxFrameTime = 0.05f;
    /// Theme parts whose pictures are loaded before play, most needed first.
    static constexpr std::array<ThemePart, 24> kPreloadParts = {
        ThemePart::NORMAGAUGE,
        ThemePart::SFIELD,
        ThemePart::SFIELD_GOGO,
        ThemePart::NOTE,
        ThemePart::SENOTE_HR,
        ThemePart::PLAYERCHAR,
        ThemePart::MTAIKO_RED,
        ThemePart::MTAIKO_BLUE,
        ThemePart::EXPLOSION_LOWER,
        ThemePart::EXPLOSION_UPPER,
        ThemePart::JUDGE,
        ThemePart::RUNNER,
        ThemePart::SFIELD_RED,
        ThemePart::SFIELD_BLUE,
        ThemePart::SFIELD_YELLOW,
        ThemePart::SFIELD_HIT,
        ThemePart::SOUL_EXPLOSION,
        ThemePart::BALLOON_COMBO,
        ThemePart::NUMBER_COMBO_BALLOON,
        ThemePart::BALLOON_ROLL,
        ThemePart::NUMBER_ROLL,
        ThemePart::PLAYERCHAR_BALLOON,
        ThemePart::BALLOON_BURST,
        ThemePart::GOGOFIRE,
    };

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
