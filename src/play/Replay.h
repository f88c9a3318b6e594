#pragma once
// One play kept to be watched again: the chart it was made on (by the hash of its bytes), the
// course, every setting that changes what is judged or when, and every drum hit with the play
// clock it was judged at. Fed back at those clocks the rules give the same totals at any frame
// rate. The totals are kept too, to rank the plays of a course without playing them.

#include <cstdint>
#include <string>
#include <vector>

#include "play/DrumSide.h"
#include "play/PlaySettings.h"

class Config;

/// The settings of a recorded play that the chart reader and the rules read.
struct ReplaySettings {
    int32_t judge[3] = {50, 150, 210};  ///< tk_judge0..2, ms
    double scoreOffset = 0.0;           ///< seconds: tk_scoreoffset + the song's own offset
    int32_t displayOffset = 0;          ///< tk_display_offset, ms
    int32_t speedType = 0;              ///< tk_speed_type
    int32_t speedValue = 0;             ///< tk_speed_value
    bool turn = false;                  ///< tk_turn
    int32_t shuffle = 0;                ///< tk_shuffle
    uint32_t shuffleSeed = 0;           ///< the seed the shuffle drew its colours from
    bool scrollMinus = false;           ///< tk_scroll_minus
    int32_t branch = 0;                 ///< tk_branch

    /// The settings of a play about to be made from `config` and `settings` (the rules' copy).
    static ReplaySettings of(const Config& config, const PlaySettings& settings, uint32_t shuffleSeed);
    /// Puts the reader's settings (speed, turn, shuffle, scroll mode) into `config`.
    void applyToReader(Config& config) const;
    /// The settings the chart reader takes from `config` (the others left at their defaults).
    static ReplaySettings ofReader(const Config& config);
    /// Puts what the rules read into `settings`; the play drums nothing itself.
    void applyTo(PlaySettings& settings) const;
    bool operator==(const ReplaySettings&) const = default;
};

/// One drum hit.
struct ReplayInput {
    DrumSide side = DrumSide::DonLeft;
    double clock = 0.0;  ///< the play clock it was judged at
    int32_t song = 0;    ///< the song of a dan course it belongs to (0 otherwise)
    /// It came while the clock stood (before the start, between the songs of a dan course).
    bool standing = false;
    /// The frame it came before (`PlayCore::eventFrame`): of two frames whose clocks both read
    /// its clock, the one it was judged in.
    int64_t frame = 0;
    bool operator==(const ReplayInput&) const = default;
};

/// What the play came to.
struct ReplayTotals {
    int32_t score = 0;
    int32_t great = 0;
    int32_t good = 0;
    int32_t bad = 0;
    int32_t rolls = 0;
    int32_t maxCombo = 0;
    int32_t gauge = 0;
    int32_t crown = 0;
    bool operator==(const ReplayTotals&) const = default;
};

struct Replay {
    /// The file format's version; files of another are refused.
    static constexpr int32_t kVersion = 1;

    std::string chartPath;
    std::string chartHash;  ///< SHA-256 of the chart file's bytes, lower-case hex
    std::string title;
    int32_t course = 0;
    /// Seconds since 1970 when it was recorded, and a count that orders plays of one second.
    int64_t recordedAt = 0;
    int32_t sequence = 0;
    ReplaySettings settings;
    ReplayTotals totals;
    std::vector<ReplayInput> inputs;
    bool operator==(const Replay&) const = default;
};
