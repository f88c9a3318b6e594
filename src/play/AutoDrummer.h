#pragma once
// The hands of automatic play: plain notes alternate right and left, big notes take both hands,
// rolls and balloons are drummed with the right and left don face 15 times a second.

#include <cstdint>
#include <functional>

#include "play/DrumSide.h"

class AutoDrummer {
  public:
    using Hit = std::function<void(DrumSide)>;
    static constexpr double kRollInterval = 1.0 / 15.0;

    /// The hits for a don or katsu note (`kind`) that reached the judgement point.
    void strike(int32_t kind, const Hit& hit);
    /// One frame of `dt` seconds on the active long note of `kind`: a hit when one is due.
    void roll(int32_t kind, double dt, const Hit& hit);

  private:
    /// The next alternating hand on the face or the rim.
    DrumSide nextHand(bool don);

    int32_t hand_ = 0;
    int32_t lastKind_ = 0;
    double rollTimer_ = 0.0;
};
