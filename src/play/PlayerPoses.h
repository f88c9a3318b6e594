#pragma once
// The poses of the player character ("PLAYERCHAR"), paced by the tempo: cells 0, 1 normally,
// 12, 13 with the soul gauge full, 8, 9 after a miss, 2 held for a combo jump, and the six-step
// gogo dance from cell 4 (16 with the gauge full).

#include <functional>

#include "fx/Actor.h"

class PlayerPoses {
  public:
    static constexpr int kNormal = 0;
    static constexpr int kSoul = 12;
    static constexpr int kMiss = 8;
    static constexpr int kGogo = 4;
    static constexpr int kSoulGogo = 16;

    /// Loops cells `base`, `base` + 1 at 30 ÷ `bpm` seconds each.
    static void loop(Actor& actor, int base, float bpm);
    /// Loops the gogo dance from cell `base`.
    static void gogo(Actor& actor, int base, float bpm);
    /// Holds cell 2 and jumps once; then, if `stillInCombo()` says so, loops cells 0, 1.
    static void comboJump(Actor& actor, float bpm, std::function<bool()> stillInCombo);
};
