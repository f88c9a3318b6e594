#pragma once
// The records a theme is made of. Coordinates are theme units with y from the top of the theme's
// resolution; `ThemeReader::getScale` maps them to the screen.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

/// One named image part. `file` is a full path, or "" when no "#PARTS" line named an existing file.
struct ImageParts {
    std::string file;
    engine::Size size;         ///< display box in theme units; its use depends on the part
    engine::Vec2 position;     ///< theme units, x from the left, y from the top
    engine::Size grid;         ///< columns × rows of equal cells
    int32_t animInterval = 0;  ///< milliseconds per animation frame
    engine::Size stretchRate;
    float numberSpacing = 0.f;  ///< 1.0 = number-font cells side by side
    engine::Color4B color{0, 0, 0, 255};

    void clear();
};

/// One title label style.
struct FontParts {
    bool defined = false;
    std::string file;          ///< full path of the named font file
    engine::Vec2 position;     ///< theme units
    float fontSize = 0.f;      ///< theme units
    float outlineWidth = 0.f;  ///< pixels before doubling
    float spare = 0.f;
    engine::Color4B color{0, 0, 0, 255};  ///< outline colour

    void clear();
};

/// One frame of a dancer: cell (`column`, `row`) of `image` cut into `grid` cells.
struct DancerFrame {
    std::string image;  ///< relative to the dancer's `directory`
    engine::Size grid{1.f, 1.f};
    int32_t column = 0;
    int32_t row = 0;
};

struct DancerMove {
    std::vector<DancerFrame> frames;  ///< in file order
    bool defined = false;
};

/// The animation of one dancer; only move 0 is played, moves 1 and 2 are kept.
struct DancerAnimation {
    float loopBeat = 16.f;  ///< beats one pass over the frames of move 0 lasts
    std::string directory;  ///< directory of the dancer file, ending in "/"
    std::array<DancerMove, 3> moves;

    void clear();
};

/// One voice sample: for a combo voice `value` is the combo count at which it plays, for the
/// full-combo voice the delay in milliseconds after the end of the song.
struct ComboSE {
    std::string file;  ///< full path
    int32_t value = 0;
};
