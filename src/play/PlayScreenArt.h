#pragma once
// Builds the pictures of the play screen from the loaded theme: background, dancers, lane and
// gogo lane, the clipping layer that holds the note sprites, the judgement mark, the strips, the
// lane drum with its flashes, the course symbol, the on-screen drum, the player character, the
// gauge bar, score and combo numbers and the title. A part without a file is left out.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "fx/Actor.h"
#include "fx/BgLayer.h"
#include "fx/DancerManager.h"
#include "fx/ScissorLayer.h"
#include "play/ComboDisplay.h"
#include "play/GaugeBar.h"
#include "play/ScoreDisplay.h"
#include "play/Taiko.h"

/// What the screen keeps of what was built.
struct PlayScreenParts {
    /// Where notes are judged, on the screen; notes are placed relative to it.
    engine::Vec2 judgePoint;
    /// Scale of the note sprites.
    engine::Size noteScale{1.f, 1.f};
    engine::RefPtr<ScissorLayer> lane;
    engine::RefPtr<Actor> playerChar;
    /// The course symbol when it has frames to flash, else none.
    engine::RefPtr<Actor> courseSymbol;
    engine::RefPtr<Taiko> taiko;
    engine::RefPtr<BgLayer> background;
    engine::RefPtr<DancerManager> dancers;
    engine::RefPtr<GaugeBar> gaugeBar;
    engine::RefPtr<ScoreDisplay> score;
    engine::RefPtr<ComboDisplay> combo;
    engine::RefPtr<engine::Label> title;
};

class PlayScreenArt {
  public:
    struct Play {
        int32_t courseKind = 3;
        int32_t clearLine = 80;
        std::string title;
        float bpm = 120.f;
        /// The play drums itself: the on-screen drum takes no touches.
        bool autoPlay = false;
        /// Receives the side of every touch on the on-screen drum.
        std::function<void(int, double)> onDrum;
        /// tk_taikosize and tk_taikoopacity: the on-screen drum's picture and opacity.
        int32_t taikoSize = 1;
        int32_t taikoOpacity = 255;
    };

    /// Adds everything to `screen` and returns what the screen keeps.
    static PlayScreenParts build(engine::Node& screen, const Play& play);
    /// The title label in its place: right-aligned at the title's position, squeezed
    /// horizontally when it would reach past the left end of the title strip.
    static engine::RefPtr<engine::Label> makeTitle(const std::string& title);
    /// The picture of the on-screen drum for tk_taikosize.
    static std::string taikoFile(int32_t size);
};
