/*
 * Keeps a practice session's speed, starting measure and loop. `parseLoop` reads measures counted
 * from 1, `counted` checks them against the course and makes them count from 0, and `start` clamps
 * them and sets the session up. While it runs, `markEnd` and `clearLoop` change the loop, and
 * `passDone` compares the clock with its end.
 */
#include "play/Practice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

double Practice::stepSpeed(double speed) {
    // Clamping would let NaN through, so it is caught first.
    if (!std::isfinite(speed)) return 1.0;
    const double steps = std::round(std::clamp(speed, kMinSpeed, kMaxSpeed) / kSpeedStep);
    // Whole steps in hundredths, so that 0.75 is 0.75 and not 0.7500000000000001.
    return std::round(steps * kSpeedStep * 100.0) / 100.0;
}

bool Practice::onStep(double speed) {
    return std::isfinite(speed) && std::abs(stepSpeed(speed) - speed) < 1e-9;
}

std::optional<MeasureLoop> Practice::parseLoop(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    // The whole part must be a number from 1 up: "3:8x", "3:" and "0:4" fail. "8:3" passes, as
    // `markEnd` swaps the ends.
    const auto number = [](std::string_view part, int32_t& value) {
        const auto [end, failure] = std::from_chars(part.data(), part.data() + part.size(), value);
        return failure == std::errc() && end == part.data() + part.size() && value >= 1;
    };
    MeasureLoop loop;
    if (!number(text.substr(0, colon), loop.first) || !number(text.substr(colon + 1), loop.last))
        return std::nullopt;
    return loop;
}

std::optional<PracticeOptions> Practice::counted(int32_t fromMeasure, std::optional<MeasureLoop> loop,
                                                 double speed, const MeasureMap& measures, std::string& why) {
    // A missing loop counts as 0, which is never beyond the course.
    for (const int32_t measure : {fromMeasure, loop ? loop->first : 0, loop ? loop->last : 0})
        if (measure > measures.size()) {
            why = "measure " + std::to_string(measure) + " is beyond the course's " +
                  std::to_string(measures.size());
            return std::nullopt;
        }
    PracticeOptions practice;
    // 0 or less also means the first measure.
    practice.fromMeasure = std::max(fromMeasure, 1) - 1;
    if (loop) practice.loop = MeasureLoop{loop->first - 1, loop->last - 1};
    practice.speed = speed;
    return practice;
}

void Practice::start(const PracticeOptions& options, const MeasureMap& measures) {
    active_ = true;
    speed_ = stepSpeed(options.speed);
    from_ = measures.clamp(options.fromMeasure);
    markedStart_.reset();
    loop_.reset();
    passes_ = 0;
    if (options.loop) {
        markedStart_ = measures.clamp(options.loop->first);
        markEnd(measures.clamp(options.loop->last));
    }
}

// Without a marked start the loop begins at `from_`: from 5, an end at 2 gives 2 to 5.
void Practice::markEnd(int32_t measure) {
    int32_t first = markedStart_.value_or(from_);
    int32_t last = measure;
    if (last < first) std::swap(first, last);
    loop_ = MeasureLoop{first, last};
    markedStart_.reset();
    passes_ = 0;
}

void Practice::clearLoop() {
    // Keeps the loop's first measure as the starting point.
    if (loop_) from_ = loop_->first;
    loop_.reset();
    markedStart_.reset();
    passes_ = 0;
}

// The last measure belongs to the loop, so its end counts, not its start.
bool Practice::passDone(double clockMs, const MeasureMap& measures) const {
    return loop_ && !measures.empty() && clockMs >= measures[measures.clamp(loop_->last)].endMs;
}
