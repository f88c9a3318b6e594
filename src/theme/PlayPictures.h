#pragma once
// The theme pictures of the play screen in one list: the play checks them against the device's
// texture size before it builds, and the start screen loads them ahead.

#include "theme/ThemeCatalogue.h"

struct PlayPicture {
    ThemePart part;
    bool checked;    // too large for the device, it stops the play before the screen is built
    bool preloaded;  // the start screen loads it into the texture cache
};

/// In the order the play checks them; the three pictures only preloaded come last.
inline constexpr PlayPicture kPlayPictures[] = {
    {ThemePart::EXPLOSION_LOWER, true, true},
    {ThemePart::EXPLOSION_LOWER_GREAT, true, false},
    {ThemePart::EXPLOSION_LOWER_GREAT_LARGE, true, false},
    {ThemePart::EXPLOSION_LOWER_GOOD, true, false},
    {ThemePart::EXPLOSION_LOWER_GOOD_LARGE, true, false},
    {ThemePart::EXPLOSION_UPPER, true, true},
    {ThemePart::EXPLOSION_UPPER_GREAT, true, false},
    {ThemePart::EXPLOSION_UPPER_GREAT_LARGE, true, false},
    {ThemePart::EXPLOSION_UPPER_GOOD, true, false},
    {ThemePart::EXPLOSION_UPPER_GOOD_LARGE, true, false},
    {ThemePart::JUDGE, true, true},
    {ThemePart::RUNNER, true, true},
    {ThemePart::SFIELD_RED, true, true},
    {ThemePart::SFIELD_BLUE, true, true},
    {ThemePart::SFIELD_YELLOW, true, true},
    {ThemePart::SFIELD_HIT, true, true},
    {ThemePart::SOUL_EXPLOSION, true, true},
    {ThemePart::BALLOON_COMBO, true, true},
    {ThemePart::NUMBER_COMBO_BALLOON, true, true},
    {ThemePart::BALLOON_ROLL, true, true},
    {ThemePart::NUMBER_ROLL, true, true},
    {ThemePart::PLAYERCHAR_BALLOON, true, true},
    {ThemePart::BALLOON_BURST, true, true},
    {ThemePart::GOGOFIRE, true, true},
    {ThemePart::SENOTE, true, false},
    {ThemePart::PLAYERCHAR, true, true},
    {ThemePart::NORMAGAUGE, true, true},
    {ThemePart::NOTE, true, true},
    {ThemePart::MTAIKO, true, false},
    {ThemePart::MTAIKO_RED, true, true},
    {ThemePart::MTAIKO_BLUE, true, true},
    {ThemePart::SFIELD, false, true},
    {ThemePart::SFIELD_GOGO, false, true},
    {ThemePart::SENOTE_HR, false, true},
};
