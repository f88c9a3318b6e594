#pragma once
// The practice rules of a play: where it starts, the passage it loops and the speed it runs at. A run
// (a start, or a pass of the loop) begins one measure before its first measure, the lead-in, whose
// notes are not played; counters restart with every run and nothing of a practice is saved.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AudioDevice.h"
#include "play/MeasureMap.h"

/// Measures `first` to `last` (indexes, both played).
struct MeasureLoop {
    int32_t first = 0;
    int32_t last = 0;
    bool operator==(const MeasureLoop&) const = default;
};

struct PracticeOptions {
    int32_t fromMeasure = 0;  ///< index of the first measure played
    std::optional<MeasureLoop> loop;
    double speed = 1.0;  ///< of the music and the clock; kept to the steps below
    /// The play waits paused once it runs, for the player to choose where to start.
    bool startPaused = false;
};

class Practice {
  public:
    static constexpr double kMinSpeed = engine::AudioDevice::kMinSpeed;
    static constexpr double kMaxSpeed = engine::AudioDevice::kMaxSpeed;
    static constexpr double kSpeedStep = 0.05;
    /// `speed` on the nearest step within the bounds (1 for what is no number).
    static double stepSpeed(double speed);
    /// Whether `speed` is within the bounds on a step.
    static bool onStep(double speed);
    /// "A:B": two measures as players count them (from 1); empty for anything else.
    static std::optional<MeasureLoop> parseLoop(std::string_view text);
    /// A practice of measures as players count them (`fromMeasure` 0 when not given) on `measures`;
    /// empty with `why` when one is beyond the course.
    static std::optional<PracticeOptions> counted(int32_t fromMeasure, std::optional<MeasureLoop> loop,
                                                  double speed, const MeasureMap& measures, std::string& why);

    /// Takes `options` on `measures`: measures brought into the course, the loop in order.
    void start(const PracticeOptions& options, const MeasureMap& measures);
    bool active() const { return active_; }
    double speed() const { return speed_; }
    void setSpeed(double speed) { speed_ = stepSpeed(speed); }
    /// The measure the next run starts at: the loop's first, else where practice was placed.
    int32_t runMeasure() const { return loop_ ? loop_->first : from_; }
    void setFrom(int32_t measure) { from_ = measure; }

    /// A marks the loop's start at `measure`; B its end: the loop is then the two marks in order
    /// (from the run's start when A was not marked).
    void markStart(int32_t measure) { markedStart_ = measure; }
    void markEnd(int32_t measure);
    void clearLoop();
    std::optional<MeasureLoop> loop() const { return loop_; }
    /// The A mark while B is not yet marked.
    std::optional<int32_t> markedStart() const { return markedStart_; }
    /// Whether the clock at `clockMs` finished the loop's pass on `measures`.
    bool passDone(double clockMs, const MeasureMap& measures) const;
    /// Passes of the loop finished since it was set.
    int32_t passes() const { return passes_; }
    void countPass() { ++passes_; }

  private:
    bool active_ = false;
    double speed_ = 1.0;
    int32_t from_ = 0;
    std::optional<int32_t> markedStart_;
    std::optional<MeasureLoop> loop_;
    int32_t passes_ = 0;
};
