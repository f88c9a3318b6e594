#pragma once
// Which branch a play earns: what it counted since the count last started over, and the
// comparison with a branch start's two thresholds.

#include <cstdint>

#include "play/Grade.h"

/// The three branches, numbered as the reader's lanes N, E and M.
enum class Branch : int32_t { Normal = 0, Expert = 1, Master = 2 };
constexpr int kBranchCount = 3;

/// The letter of a branch ('N', 'E', 'M').
constexpr char branchLetter(Branch branch) {
    return "NEM"[static_cast<int>(branch)];
}

/// What a play did since its last "#SECTION", its last branch decision or its start.
struct BranchCounts {
    int32_t great = 0;
    int32_t good = 0;
    /// Hit notes judged, bad and missed ones included (a big note counts once).
    int32_t judged = 0;
    /// Hits on rolls, balloons and potatoes.
    int32_t rolls = 0;
    /// Points gained.
    int64_t score = 0;

    void judge(Grade grade);
    void miss() { ++judged; }
    /// Accuracy in percent: (great + half the goods) of the judged notes; 0 when none was judged.
    double accuracy() const;
    /// The value condition letter `condition` compares: 'p' accuracy, 'r' roll hits, 's' score
    /// (either case). Any other letter counts nothing: 0.
    double value(char condition) const;
};

/// Master when `value` reaches `threshold2`, else expert when it reaches `threshold1`, else normal.
Branch chooseBranch(double value, float threshold1, float threshold2);

/// A branch decided during a play.
struct BranchDecision {
    /// Index in the walked list of the branch start; when the branch changed, the records from
    /// here on were replaced by the new branch's.
    int32_t from = 0;
    Branch before = Branch::Normal;
    Branch branch = Branch::Normal;
    char condition = 0;
    double value = 0.0;  ///< what was counted for `condition`

    bool changed() const { return branch != before; }
};
