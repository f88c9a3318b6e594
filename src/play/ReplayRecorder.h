#pragma once
// Records a play as it is made: every hit the rules take, with the clock it was judged at and the
// song it belongs to. Its replay is the header it was given, those hits and the play's totals.

#include <string>
#include <vector>

#include "play/PlayCore.h"
#include "play/Replay.h"

class ReplayRecorder : private PlayObserver {
  public:
    /// Records what `core` takes from now on, until destroyed; `header` holds the chart, the
    /// course and the settings of the play.
    ReplayRecorder(PlayCore& core, Replay header);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// The play so far: the header, the hits and the core's totals as they stand.
    Replay replay() const;
    const std::vector<ReplayInput>& inputs() const { return replay_.inputs; }

  private:
    void onInput(DrumSide side, double at) override;
    /// A retry: the play starts over, and so do its hits.
    void onRunStart() override;

    PlayCore& core_;
    Replay replay_;
};

/// The start of a replay of `course` of the chart at `chartPath` (its hash taken now) played with
/// `settings`; the hash is empty when the chart cannot be read.
Replay replayHeader(const std::string& chartPath, const std::string& title, int32_t course,
                    const ReplaySettings& settings);
/// The totals of the play `core` made.
ReplayTotals totalsOf(const PlayCore& core);
