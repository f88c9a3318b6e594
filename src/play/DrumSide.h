#pragma once
// The four places a drum is struck, with the codes keys, touches and scripts carry.

#include <cstdint>

enum class DrumSide : int32_t { DonLeft = 1, DonRight = 2, KatsuLeft = 3, KatsuRight = 4 };

/// The face (don) or the rim (katsu).
constexpr bool isDon(DrumSide side) {
    return side == DrumSide::DonLeft || side == DrumSide::DonRight;
}
constexpr bool isKatsu(DrumSide side) {
    return side == DrumSide::KatsuLeft || side == DrumSide::KatsuRight;
}
/// One of the four sides (a code from outside may be none of them).
constexpr bool isDrumSide(DrumSide side) {
    return isDon(side) || isKatsu(side);
}
/// The side's code: 1 don left, 2 don right, 3 katsu left, 4 katsu right.
constexpr int sideCode(DrumSide side) {
    return static_cast<int>(side);
}
