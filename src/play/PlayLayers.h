#pragma once
// The play screen's children in one place: the tags of those found again by tag, and the
// drawing order of everything on the screen (a higher z-order is drawn on top).

struct PlayTag {
    enum : int {
        LaneColourFlash = 10,  ///< "SFIELD_RED" or "SFIELD_BLUE" after a hit
        LaneHitFlash = 11,     ///< "SFIELD_HIT" or "SFIELD_YELLOW"
        DrumFlash = 12,        ///< 12 … 15: the lane drum's halves, in the order of the side codes
        PlayerChar = 16,
        BalloonCharacter = 17,
        BalloonPanel = 18,
        BalloonNumber = 19,
        RollPanel = 20,
        RollNumber = 21,
        GogoFire = 22,
        GogoLane = 23,
        OversizeDialog = 27,
        Note = 100,  ///< a lane record's sprite, on the lane: this plus the record's index
    };
};

struct PlayZ {
    enum : int {
        Background = 10,
        CourseSymbol = 11,
        PlayerChar = 12,
        LanePicture = 13,
        Dancers = 14,
        BranchLane = 15,
        LaneFlash = 16,
        GogoLane = 16,
        NotesStrip = 17,
        LaneDrum = 18,
        JudgeCircle = 19,
        GogoFire = 19,
        LowerExplosion = 20,
        TitleStrip = 21,
        Title = 22,
        Lyrics = 22,
        Lane = 23,
        GaugeBar = 24,
        Score = 25,
        UpperExplosion = 26,
        Runners = 27,
        Combo = 28,
        Effect = 29,  ///< judgement marks, flying notes, the roll and combo panels
        Burst = 30,
        ErrorBar = 30,
        Confetti = 31,
        Taiko = 32,
        Balloon = 33,
        Potato = 34,
        PotatoBonus = 35,
        Dialog = 1000,
    };
};

/// A lane record's sprite sits on the lane in these orders, bar lines under the notes.
struct LaneZ {
    enum : int { Barline = 0, Note = 1 };
};
