#pragma once
// What a play takes from the settings, the song and the theme, once, when it starts: the rules,
// the screen and its sounds read this copy, never the settings themselves.

#include <cstdint>

#include "chart/Tja.h"

struct PlaySettings {
    bool autoPlay = false;              ///< tk_auto_play
    int32_t judge[3] = {50, 150, 210};  ///< tk_judge0..2: great, good, bad windows in ms
    double scoreOffset = 0.0;           ///< seconds: tk_scoreoffset + the song's own offset
    bool taikoSound = true;             ///< tk_taiko_sound
    bool scrollMinus = false;           ///< tk_scroll_minus: the frame update of negative scrolls
    bool branches = false;              ///< tk_branch: the play walks the branch it earns
    /// Screen units per speed unit ("SFIELD" width × 73 ÷ theme design width).
    double d = 1.0;
    /// tk_display_offset: notes are drawn this many ms later than they are judged.
    double displayOffsetMs = 0.0;
    /// Milliseconds between frames when they come at a steady rate (0 when they do not).
    double frameMs = 0.0;
    /// The full-combo voice: whether there is one, and its delay after the last note in ms.
    bool fullComboVoice = false;
    int32_t fullComboVoiceDelay = 0;

    int32_t doron = 0;           ///< tk_doron: how notes are drawn
    int32_t taikoSize = 1;       ///< tk_taikosize
    int32_t taikoOpacity = 255;  ///< tk_taikoopacity
    int32_t pads[8] = {};        ///< tk_gamePad0..7: the drum keys and buttons
    /// The song's volumes times the settings' (1.0 = full): music, effects, combo voices.
    float musicVolume = 1.f;
    float seVolume = 1.f;
    float comboVolume = 1.f;
    /// tk_music_volume and tk_se_volume in percent, given back to the players after the play.
    int32_t musicSetting = 100;
    int32_t seSetting = 100;
    bool hitErrorBar = true;     ///< tk_hit_error_bar
};

/// The course as the rules need it.
struct PlayCourse {
    int32_t kind = CourseKind::Oni;
    int32_t level = 0;
    int32_t scoreInit = 0;
    int32_t scoreDiff = 0;
    int32_t hitNoteCount = 0;
    bool scrollUsed = false;
    float bpm = 100.f;  ///< header tempo
};
