#pragma once
// The play screen's scrolling background: four rows of tiles ("BG", "BG_MISS", "BG_CLEAR",
// "BG_HOT") of which one shows, chosen every frame from the play state flags, over which sit the
// stage pictures ("BGSTAGE", and "BGSTAGE_CLEAR" once the gauge is cleared).

#include <cstdint>

#include "engine/Layer.h"

class BgLayer : public engine::Layer {
  public:
    /// Tag of tile 0 of each background layer; tile j has the base plus j.
    static constexpr int kTileTagBase[4] = {1000, 2000, 3000, 3};
    static constexpr int kStageTag = 0;
    static constexpr int kStageClearTag = 1;

    /// The background built from the loaded theme and the director's window.
    static engine::RefPtr<BgLayer> create();
    bool init() override;
    void update(float dt) override;

    /// Window units the tiles move left in 1/60 s.
    float scrollStep = 1.f;
    int32_t tileCount = 0;
    // Play state, set by the play screen after every judgement.
    int32_t miss = 0;
    int32_t clear = 0;
    int32_t shownClear = 0;
    int32_t hot = 0;
    /// Background layer shown now, 0 to 3.
    int32_t currentLayer = 0;

  protected:
    BgLayer() = default;

  private:
    void scrollTiles(float dt);
    void switchLayer(int target);
    void switchStage();

    float scaleX_ = 1.f;
};
