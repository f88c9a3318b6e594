#pragma once
// Extra programs a sprite can be drawn with. The renderer knows its programs natively; an effect
// names one by its fragment program file and keeps the renderer's program state for it.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/Renderer.h"

class EffectSprite;

class Effect : public engine::Ref {
  public:
    /// Reads the fragment program `path` (through the file search paths) and takes the
    /// renderer's program for it; false when the file is missing or names no known program.
    bool initGLProgramState(const std::string& path);
    /// Called when the effect is given to `sprite`; nothing in the base.
    virtual void setTarget(EffectSprite* sprite) { (void)sprite; }
    /// The sprite's opacity (0..255); nothing in the base.
    virtual void setOpacity(uint8_t opacity) { (void)opacity; }

    /// The program state, or none before a successful `initGLProgramState`.
    std::optional<engine::Effect> programState;
    std::string fragmentSource;

  protected:
    Effect() = default;
};

/// Draws the sprite's shape in white, with the sprite's opacity.
class EffectWhite : public Effect {
  public:
    /// Built from "Shaders/white.fsh"; empty when that program is unavailable.
    static engine::RefPtr<EffectWhite> create();
    /// Sets the program's "opacity" to `opacity` ÷ 255.
    void setOpacity(uint8_t opacity) override;

  protected:
    EffectWhite() = default;
};
