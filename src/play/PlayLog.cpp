/*
 * Turns the play's reports into one flat list of events. The handlers for judgements, misses,
 * rolls, bursts and decisions go through add, which stamps the frame and the record's place in its
 * own lane. onInput adds no event: it keeps the hit's clock for the roll and burst reports, which
 * carry none.
 */
#include "play/PlayLog.h"

PlayLog::PlayLog(PlayCore& core) : core_(core) {
    core_.addObserver(this);
}

// The core must outlive the log, since it is still called here.
PlayLog::~PlayLog() {
    core_.removeObserver(this);
}

const char* PlayLog::typeName(Type type) {
    switch (type) {
        case Type::Great:
            return "great";
        case Type::Good:
            return "good";
        case Type::Bad:
            return "bad";
        case Type::Miss:
            return "miss";
        case Type::Roll:
            return "roll";
        case Type::Burst:
            return "burst";
        case Type::Branch:
            return "branch";
    }
    return "";
}

void PlayLog::add(Type type, int32_t index, int32_t kind, double clock, double error) {
    // Looked up at once, because a later branch decision can put other records at this index.
    const BranchRoute::LanePlace place = core_.placeOf(index);
    events_.push_back({core_.eventFrame(), clock, type, place.index, kind, error, place.lane});
}

void PlayLog::onBranchDecided(const BranchDecision& decision) {
    add(Type::Branch, decision.from, NoteKind::BranchStart, core_.clock);
    // add takes no counted value, so it is written into the event just appended.
    events_.back().value = decision.value;
}

void PlayLog::onJudged(const Judgement& judgement) {
    const Type type = judgement.grade == Grade::Great  ? Type::Great
                      : judgement.grade == Grade::Good ? Type::Good
                                                       : Type::Bad;
    add(type, judgement.index, judgement.note->kind, judgement.clock, judgement.error);
}

void PlayLog::onMissed(const Miss& miss) {
    add(Type::Miss, miss.index, miss.note->kind, miss.clock);
}

void PlayLog::onInput(DrumSide, double at) {
    hitClock_ = at;
}

void PlayLog::onRollHit(int32_t index, const NoteYellow& roll, DrumSide, int32_t) {
    add(Type::Roll, index, roll.kind, hitClock_);
}

void PlayLog::onBurst(int32_t index, const NoteBalloon& balloon, int32_t) {
    add(Type::Burst, index, balloon.kind, hitClock_);
}
