#pragma once
// Where the result screen's numbers stand: the board's captions and the theme's position parts
// come from this one table.

namespace art::layout::result {

/// `x`, `y`: the theme position of a number (its right edge is half a score cell further right);
/// `captionX`: left end of its caption on the board.
struct Place {
    int x;
    int y;
    int captionX;
};

constexpr Place kScore{560, 352, 180};
constexpr Place kGreat{470, 440, 180};
constexpr Place kGood{470, 494, 180};
constexpr Place kBad{470, 548, 180};
constexpr Place kMaxCombo{830, 440, 540};
constexpr Place kRoll{830, 494, 540};
constexpr Place kRate{830, 548, 540};
constexpr int kFullComboX = 1020, kFullComboY = 585;
constexpr int kNewRecordX = 770, kNewRecordY = 352;
constexpr int kTitleX = 640, kTitleY = 150;

}  // namespace art::layout::result
