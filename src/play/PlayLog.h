#pragma once
// The play log: every judgement, miss, roll hit, balloon or potato burst and branch decision of a
// play, in the order they happened, with the frame and the play clock. Tests, taiko-tool and later features
// (replays, statistics, an offset readout) read it.

#include <cstdint>
#include <vector>

#include "play/PlayCore.h"

class PlayLog : public PlayObserver {
  public:
    enum class Type { Great, Good, Bad, Miss, Roll, Burst, Branch };
    struct Event {
        int64_t frame = 0;   ///< the frame whose input or update made it
        double clock = 0.0;  ///< the play clock it happened at
        Type type = Type::Great;
        int32_t index = 0;   ///< into the record's lane
        int32_t kind = 0;    ///< record kind
        double error = 0.0;  ///< great, good and bad: the clock less the note's time (early below 0)
        /// The record's lane; for a decision, the branch chosen (`index` its branch start).
        Branch lane = Branch::Normal;
        double value = 0.0;  ///< a decision's counted value
    };

    /// Records what `core` reports from now on, until destroyed.
    explicit PlayLog(PlayCore& core);
    ~PlayLog() override;
    PlayLog(const PlayLog&) = delete;
    PlayLog& operator=(const PlayLog&) = delete;

    const std::vector<Event>& events() const { return events_; }
    static const char* typeName(Type type);

    void onInput(DrumSide side, double at) override;
    void onJudged(const Judgement& judgement) override;
    void onMissed(const Miss& miss) override;
    void onRollHit(int32_t index, const NoteYellow& roll, DrumSide side, int32_t count) override;
    void onBurst(int32_t index, const NoteBalloon& balloon, int32_t points) override;
    void onBranchDecided(const BranchDecision& decision) override;

  private:
    void add(Type type, int32_t index, int32_t kind, double clock, double error = 0.0);

    PlayCore& core_;
    std::vector<Event> events_;
    /// The clock the hit being taken is judged at: rolls and bursts happen at it.
    double hitClock_ = 0.0;
};
