#pragma once
// The records a play walks when it switches branches: lane N up to the first branch start, then
// at each branch start the lane the play earned. Each branch is decided when the play clock
// reaches the bar line that opens the measure before it (at the branch start itself when no bar
// line stands between it and the previous one); from then on the walk holds the chosen lane's
// records, and the branch is in force once its start crosses the judgement point.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "chart/NoteBase.h"
#include "play/BranchChoice.h"

class BranchRoute {
  public:
    /// A record of the walked list as one of the reader's lanes holds it.
    struct LanePlace {
        Branch lane = Branch::Normal;
        int32_t index = 0;
    };

    /// Starts on the reader's lanes N, E and M (not owned; they outlive the play).
    void start(const std::array<const NoteList*, kBranchCount>& lanes);

    /// The records to walk; changed by `decide`.
    NoteList& walked() { return walked_; }
    /// The branch of the records walked from the last decision on.
    Branch branch() const { return branch_; }
    /// The last playable record of the walked list (the end of the play); none when it has none.
    const NoteBase* lastPlayable() const { return lastPlayable_; }
    /// Where the walked record at `index` stands in its own lane.
    LanePlace placeOf(int32_t index) const;
    /// Counts since the count last started over.
    const BranchCounts& counts() const { return counts_; }
    BranchCounts& counts() { return counts_; }

    /// A record crossed the judgement point: "#SECTION" starts the count over, "#LEVELHOLD" keeps
    /// the branch in force to the end.
    void crossed(const NoteBase& note);
    /// The next branch when it is due at play time `clock`, else none. Call again until none:
    /// branch starts in a row are due together.
    std::optional<BranchDecision> decide(double clock);

  private:
    struct Segment {
        int32_t from;      // first walked index of the segment
        Branch lane;       // lane its records come from
        int32_t laneFrom;  // their index in that lane
    };
    void findNext();
    void findLastPlayable();

    std::array<const NoteList*, kBranchCount> lanes_{};
    /// Index of each lane's branch starts in that lane, in order.
    std::array<std::vector<int32_t>, kBranchCount> starts_;
    NoteList walked_;
    std::vector<Segment> segments_;
    Branch branch_ = Branch::Normal;
    BranchCounts counts_;
    bool held_ = false;
    size_t next_ = 0;        // number of the next branch start to decide
    int32_t nextAt_ = -1;    // its walked index; -1 when none is left
    double nextTime_ = 0.0;  // the play time it is decided at
    const NoteBase* lastPlayable_ = nullptr;
};
