#pragma once
// The timed records of a chart lane. They are plain data without virtual functions and nothing to
// destroy: the reader makes the records of a parse in one arena and releases them all at once.

#include <cstdint>
#include <vector>

/// Record kind codes; 1 to 9 are playable, the others markers.
struct NoteKind {
    enum : int32_t {
        Don = 1,
        Katsu = 2,
        BigDon = 3,
        BigKatsu = 4,
        Yellow = 5,
        BigYellow = 6,
        Balloon = 7,
        RollEnd = 8,
        Potato = 9,
        Section = 10,
        BranchStart = 11,
        LevelHold = 13,
        Barline = 15,
    };
    static bool isPlayable(int32_t kind) { return kind >= Don && kind <= Potato; }
    static bool isHitNote(int32_t kind) { return kind >= Don && kind <= BigKatsu; }
    static bool isLongNote(int32_t kind) {
        return kind == Yellow || kind == BigYellow || kind == Balloon || kind == Potato;
    }
};

/// Fields every record starts with. Times are milliseconds from the start of the music.
struct NoteBase {
    int32_t kind = 0;
    float time = 0.0f;
    /// The lane's position counter at creation; for a Don/Katsu followed directly by another,
    /// the beat length of one character of its bar.
    float gap = 0.0f;
    /// scroll × bpm × 4 ÷ 60000: screen distance per millisecond before the screen factor.
    float speed = 0.0f;
    float bpm = 0.0f;
    bool gogo = false;
    bool removed = false;  // set by the play screen
    bool last = false;     // last playable record of lane N
    bool passed = false;   // set by the play screen on a miss
    int32_t index = 0;     // creation serial within the lane
};

/// Kind 15.
struct NoteBarline : NoteBase {
    bool branch = false;  // opens a branch section
};

/// Kinds 5 and 6 (rolls); base of balloons and potatoes.
struct NoteYellow : NoteBase {
    float endTime = 0.0f;  // ms; 0 until the roll is closed
};

/// Kinds 7 (balloon) and 9 (potato).
struct NoteBalloon : NoteYellow {
    int32_t hitCount = 0;
    /// Potato: clearing it before this time gives the higher bonus; 0 until set.
    float bonusTime = 0.0f;
};

/// Kind 11.
struct NoteBranchStart : NoteBase {
    char condition = 0;
    float threshold1 = 0.0f;
    float threshold2 = 0.0f;
};

/// A lane's handle on one of its records; it does not own the record, the reader's arena does.
class NotePtr {
  public:
    NotePtr() = default;
    explicit NotePtr(NoteBase* note) : note_(note) {}
    NoteBase* get() const { return note_; }
    NoteBase* operator->() const { return note_; }
    NoteBase& operator*() const { return *note_; }
    explicit operator bool() const { return note_ != nullptr; }

  private:
    NoteBase* note_ = nullptr;
};

using NoteList = std::vector<NotePtr>;
