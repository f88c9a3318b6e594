/*
 * Listens to a PlayCore and gathers its hits into a replay. Each onInput appends one entry, and
 * onRunStart empties the list. replay() copies the header and hits and reads the totals from the
 * core at that moment. The core is held by reference and must outlive the recorder, whose
 * destructor still calls it.
 */
#include "play/ReplayRecorder.h"

#include <cmath>
#include <utility>

#include "chart/ChartHash.h"

ReplayRecorder::ReplayRecorder(PlayCore& core, Replay header) : core_(core), replay_(std::move(header)) {
    // Hits that came with the given header are dropped, so the list holds just what this recorder
    // observed.
    replay_.inputs.clear();
    core_.addObserver(this);
}

ReplayRecorder::~ReplayRecorder() {
    core_.removeObserver(this);
}

void ReplayRecorder::onInput(DrumSide side, double at) {
    replay_.inputs.push_back(
        {side, at, core_.songIndex(), core_.state != PlayCore::Playing, core_.eventFrame()});
}

void ReplayRecorder::onRunStart() {
    replay_.inputs.clear();
}

Replay ReplayRecorder::replay() const {
    Replay replay = replay_;
    replay.totals = totalsOf(core_);
    return replay;
}

ReplayTotals totalsOf(const PlayCore& core) {
    ReplayTotals totals;
    totals.score = core.score.total;
    totals.great = core.gauge.counts[gaugeCode(Grade::Great)];
    totals.good = core.gauge.counts[gaugeCode(Grade::Good)];
    totals.bad = core.gauge.counts[gaugeCode(Grade::Bad)];
    totals.rolls = core.rollHits();
    totals.maxCombo = core.combo.max;
    // The fraction is cut toward zero, so a gauge of 79.9 is stored as 79.
    totals.gauge = static_cast<int32_t>(std::trunc(core.gauge.value));
    totals.crown = core.crown();
    return totals;
}

Replay replayHeader(const std::string& chartPath, const std::string& title, int32_t course,
                    const ReplaySettings& settings) {
    Replay replay;
    replay.chartPath = chartPath;
    replay.chartHash = chartHash(chartPath).value_or(std::string());
    replay.title = title;
    replay.course = course;
    replay.settings = settings;
    return replay;
}
