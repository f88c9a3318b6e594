#pragma once
// The speech balloon with the combo reached at every tenth combo ("BALLOON_COMBO" with
// "NUMBER_COMBO_BALLOON" digits), shown for 1 s.

#include <cstdint>

#include "engine/Node.h"

class ComboPanel {
  public:
    static constexpr int kZOrder = 29;

    static void show(engine::Node& screen, int32_t combo);
};
