#pragma once
// The speech balloon with the combo reached at every tenth combo ("BALLOON_COMBO" with
// "NUMBER_COMBO_BALLOON" digits), shown for 1 s. Balloons that were taken down are shown again.

#include <cstdint>

#include "engine/NodePool.h"
#include "engine/Sprite.h"
#include "fx/LabelAtlasExt.h"

class ComboPanel {
  public:
    void show(engine::Node& screen, int32_t combo);

  private:
    engine::NodePool<engine::Sprite> panels_;
    engine::NodePool<LabelAtlasExt> numbers_;
};
