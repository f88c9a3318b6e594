#pragma once
// Gives a recorded play's hits back to the rules: each in the first frame whose clock has reached
// the clock it was judged at, before that frame's misses; one that came while the clock stood
// in the next frame in which the clock stands again in its song.

#include <cstddef>
#include <vector>

#include "play/PlayInputSource.h"
#include "play/PlayObserver.h"
#include "play/Replay.h"

/// Added as an observer too, it starts over with the play (a retry).
class ReplayFeed : public PlayInputSource, public PlayObserver {
  public:
    explicit ReplayFeed(std::vector<ReplayInput> inputs) : inputs_(std::move(inputs)) {}

    void feed(PlayCore& core, double clock) override;
    void onRunStart() override { next_ = 0; }
    /// Hits not yet given.
    size_t remaining() const { return inputs_.size() - next_; }

  private:
    std::vector<ReplayInput> inputs_;
    size_t next_ = 0;
};
