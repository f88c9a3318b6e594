#pragma once
// Every change between the game's screens. A screen says where it wants to go; this decides
// whether the screen left waits underneath (tk_menu_keep) and how the change looks, so the
// screens never name each other.

#include <functional>
#include <memory>

#include "play/Replay.h"
#include "settings/CalibrationSession.h"

class SceneRouter {
  public:
    /// Seconds of the theme's wipe between song select, play and results.
    static constexpr float kWipeSeconds = 1.0f;
    /// Seconds of the fade through black (settings, start, and the wipe's stand-in).
    static constexpr float kFadeSeconds = 0.5f;

    /// From song select into the play of GameData's selected song, wiping in from the left:
    /// pushed over song select with tk_menu_keep on, else in its place.
    static void startPlay();
    /// From song select into watching `replay`, whose course the chart reader holds as it was
    /// played (`ReplayWatch::prepare`), as `startPlay` goes.
    static void watchFromSongSelect(std::shared_ptr<const Replay> replay);
    /// From the results into watching `replay` (prepared as above), wiping in from the left, in
    /// the result screen's place.
    static void watchFromResult(std::shared_ptr<const Replay> replay);
    /// From the play to the result screen, wiping up from the bottom, in the play's place; on to
    /// song select when the result screen cannot be made.
    static void showResult();
    /// From the play or the results back to song select, wiping in from the right: with
    /// tk_menu_keep on the song select kept below, else a new one.
    static void backToSongSelect();
    /// From the start screen to the first song select, fading.
    static void showFirstSongSelect();
    /// From song select to the settings screen, pushed over it, fading.
    static void openSettings();
    /// From the settings back to the screen below, fading; to a new song select instead when
    /// `rebuild` is set or nothing is below.
    static void closeSettings(bool rebuild);
    /// From the settings to the calibration screen of `mode`, pushed over them, fading; `saved`
    /// runs when the screen has saved its estimate.
    static void openCalibration(CalibrationMode mode, std::function<void()> saved);
    /// From the calibration screen back to the settings below it, fading.
    static void closeCalibration();
};
