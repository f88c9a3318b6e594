#pragma once
// The theme's colours: bright, saturated faces with dark outlines so every shape reads at a glance.

#include "Canvas.h"

namespace art::palette {

constexpr Rgb kInk{0x1d1a2b};
constexpr Rgb kWhite{0xffffff};
constexpr Rgb kCream{0xfff6e0};
constexpr Rgb kDon{0xf2493a};
constexpr Rgb kKatsu{0x3aa6f2};
constexpr Rgb kRoll{0xffc21f};
constexpr Rgb kBalloon{0xff8a1f};
constexpr Rgb kPotato{0xb764e8};
constexpr Rgb kGold{0xffd84a};
constexpr Rgb kLane{0x2c2b3d};
constexpr Rgb kLaneEdge{0x4a4866};
constexpr Rgb kSky{0x7fd3ff};
constexpr Rgb kGrass{0x7ccf5a};
constexpr Rgb kWood{0xb8743c};
constexpr Rgb kMint{0x2fd6b4};
constexpr Rgb kPink{0xff7ab8};

}  // namespace art::palette
