#pragma once
// The score as drawn: ten digits of "NUMBER_SCORE" (units at the part's position, the others to
// the left, shown once reached) and the gains that drop into them from "NUMBER_ADDSCORE".

#include <array>
#include <cstdint>

#include "engine/Node.h"
#include "engine/NodePool.h"
#include "fx/LabelAtlasExt.h"

class ScoreDisplay : public engine::Node {
  public:
    static engine::RefPtr<ScoreDisplay> create();

    /// Shows a gain of `points` dropping into the total, where it lands 0.4 s later.
    void showGain(int32_t points);
    /// Rewrites the digits that changed from `oldTotal` to `newTotal`, stretching them when the
    /// part asks for it.
    void showTotal(int32_t oldTotal, int32_t newTotal);

    /// Index 0 is the units digit; entries are empty without the score font.
    std::array<engine::RefPtr<LabelAtlasExt>, 10> digits;

  protected:
    ScoreDisplay() = default;

  private:
    bool init() override;

    /// Gains that have landed are dropped again for later ones.
    engine::NodePool<LabelAtlasExt> gains_;
    /// The stretch of each digit, made on its first change.
    std::array<engine::RefPtr<engine::Action>, 10> stretches_;
};
