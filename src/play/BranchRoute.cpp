/*
 * Joins pieces of the three lanes into one walked list and keeps, in `segments_`, which lane each
 * piece came from. `start` must run first; it indexes every lane's branch starts and prepares the
 * first decision. `decide` then judges the counts, swaps the tail of the list if the branch
 * changes, and has `findNext` prepare the following one.
 */
#include "play/BranchRoute.h"

#include <algorithm>

void BranchRoute::start(const std::array<const NoteList*, kBranchCount>& lanes) {
    lanes_ = lanes;
    for (int lane = 0; lane < kBranchCount; ++lane) {
        starts_[lane].clear();
        const NoteList& notes = *lanes_[lane];
        for (size_t i = 0; i < notes.size(); ++i)
            if (notes[i]->kind == NoteKind::BranchStart) starts_[lane].push_back(static_cast<int32_t>(i));
    }
    walked_ = *lanes_[0];
    // One segment from index 0 always exists, so `placeOf` finds one for any index from 0 up.
    segments_ = {{0, Branch::Normal, 0}};
    branch_ = Branch::Normal;
    counts_ = {};
    held_ = false;
    next_ = 0;
    findNext();
    findLastPlayable();
}

BranchRoute::LanePlace BranchRoute::placeOf(int32_t index) const {
    // Finds the first segment that begins after `index`; the one before it holds the record. With
    // segments {0, N, 0} and {40, E, 44}, index 50 is record 44 + 10 = 54 of lane E.
    auto it = std::upper_bound(segments_.begin(), segments_.end(), index,
                               [](int32_t at, const Segment& s) { return at < s.from; });
    const Segment& segment = *(it - 1);
    return {segment.lane, segment.laneFrom + (index - segment.from)};
}

void BranchRoute::crossed(const NoteBase& note) {
    if (note.kind == NoteKind::Section) counts_ = {};
    if (note.kind == NoteKind::LevelHold) held_ = true;
}

void BranchRoute::findNext() {
    nextAt_ = -1;
    // `decide` looks up the same numbered start in whichever lane is earned, so branching ends as
    // soon as one lane has no more.
    for (int lane = 0; lane < kBranchCount; ++lane)
        if (next_ >= starts_[lane].size()) return;
    // The walked list holds the current lane's records from its last segment on.
    const Segment& segment = segments_.back();
    const int32_t at = segment.from + (starts_[static_cast<int>(segment.lane)][next_] - segment.laneFrom);
    // The bar line opening the measure before: the nearest one back, not beyond the previous start.
    nextTime_ = walked_[static_cast<size_t>(at)]->time;
    for (int32_t i = at - 1; i >= 0; --i) {
        const NoteBase& note = *walked_[static_cast<size_t>(i)];
        if (note.kind == NoteKind::BranchStart) break;
        if (note.kind == NoteKind::Barline) {
            nextTime_ = note.time;
            break;
        }
    }
    nextAt_ = at;
}

void BranchRoute::findLastPlayable() {
    lastPlayable_ = nullptr;
    for (size_t i = walked_.size(); i-- > 0;) {
        if (NoteKind::isPlayable(walked_[i]->kind)) {
            lastPlayable_ = walked_[i].get();
            return;
        }
    }
}

std::optional<BranchDecision> BranchRoute::decide(double clock) {
    if (nextAt_ < 0 || clock < nextTime_) return std::nullopt;
    const auto& start = static_cast<const NoteBranchStart&>(*walked_[static_cast<size_t>(nextAt_)]);
    BranchDecision decision;
    decision.from = nextAt_;
    decision.before = branch_;
    decision.condition = start.condition;
    decision.value = counts_.value(start.condition);
    decision.branch = held_ ? branch_ : chooseBranch(decision.value, start.threshold1, start.threshold2);
    // The count starts over even when the branch stays the same or is held.
    counts_ = {};
    if (decision.branch != branch_) {
        const int lane = static_cast<int>(decision.branch);
        const int32_t laneFrom = starts_[lane][next_];
        const NoteList& source = *lanes_[lane];
        // Only records from the branch start on are replaced, so smaller walked indices keep their
        // meaning. If start 0 is at 40 in lane N and at 44 in lane E, the list is cut to 40
        // records and lane E's follow from 44.
        walked_.resize(static_cast<size_t>(nextAt_));
        for (size_t i = static_cast<size_t>(laneFrom); i < source.size(); ++i) walked_.push_back(source[i]);
        segments_.push_back({nextAt_, decision.branch, laneFrom});
        branch_ = decision.branch;
        findLastPlayable();
    }
    ++next_;
    findNext();
    return decision;
}
