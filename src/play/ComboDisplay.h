#pragma once
// The combo as drawn over the lane drum: "NUMBER_COMBO" from 10 to 99, "NUMBER_COMBO_LARGE"
// from 100 on, each popping up when it changes; nothing below 10.

#include <cstdint>

#include "engine/Action.h"
#include "engine/Node.h"

class ComboDisplay : public engine::Node {
  public:
    /// The labels get tags 0, 1 in this order, skipping a font that does not load.
    static engine::RefPtr<ComboDisplay> create();

    /// Shows combo `n`.
    void setNumber(int32_t n);

  protected:
    ComboDisplay() = default;

  private:
    bool init() override;

    bool large_[2] = {false, true};           ///< which font each tag holds
    engine::RefPtr<engine::Action> pops_[2];  ///< each label's pop, made on its first change
};
