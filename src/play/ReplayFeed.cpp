#include "play/ReplayFeed.h"

#include "play/PlayCore.h"

namespace {

// The clock a hit was judged at and the frame's own, summed in another order, may differ in
// their last places; and a scripted hit may lead the frame it is given to by up to a microsecond.
constexpr double kClockStepMs = 1e-3;

}  // namespace

void ReplayFeed::feed(PlayCore& core, double clock) {
    const bool playing = core.state == PlayCore::Playing;
    while (next_ < inputs_.size()) {
        const ReplayInput& input = inputs_[next_];
        // A song that is over takes no more hits.
        if (input.song < core.songIndex()) {
            ++next_;
            continue;
        }
        if (input.song > core.songIndex()) return;
        if (input.standing ? playing : !playing || input.clock > clock + kClockStepMs) return;
        // The clock reads the same to its last step in this frame and the one it came before.
        if (!input.standing && input.clock >= clock - kClockStepMs && core.frameCount() < input.frame) return;
        ++next_;
        core.hitAt(input.side, input.clock);
    }
}
