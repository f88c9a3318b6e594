#pragma once
// The timing part of the result screen, in the strip below the board: a small histogram of the
// play's hit errors over the bad window (great and good zones coloured), the early and late
// counts, the mean error and its spread, and a button that offers to set the song's own offset
// from the median error, with a note saying what it does.

#include <functional>
#include <string>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "result/HitErrorFigures.h"

class ResultTiming : public engine::Node {
  public:
    /// Width and height of the strip in design units; the node's origin is its bottom-left.
    static constexpr float kWidth = 1040.f;
    static constexpr float kHeight = 80.f;

    /// The panel for `figures` of a play with windows `greatMs`, `goodMs` and `badMs`. With
    /// `onOffset` the button is shown and calls it; `newOffset` (seconds) is what it would set.
    static engine::RefPtr<ResultTiming> create(const HitErrorFigures& figures, double greatMs, double goodMs,
                                               double badMs, double newOffset,
                                               std::function<void()> onOffset);

    /// The button has done its work: it goes and the note says the offset is set.
    void offsetApplied();
    bool offersOffset() const { return button_ != nullptr; }
    const engine::Label* note() const { return note_.get(); }
    const engine::Label* summary() const { return summary_.get(); }
    /// The histogram's bars, for tests: their heights in design units, bin by bin.
    const std::vector<float>& barHeights() const { return barHeights_; }

  private:
    ResultTiming() = default;
    bool initWithFigures(const HitErrorFigures& figures, double greatMs, double goodMs, double badMs,
                         double newOffset, std::function<void()> onOffset);
    void drawHistogram(const HitErrorFigures& figures, double greatMs, double goodMs, double badMs);

    engine::RefPtr<engine::DrawNode> shapes_;
    engine::RefPtr<engine::Label> summary_;
    engine::RefPtr<engine::Label> note_;
    engine::RefPtr<engine::Node> button_;
    double newOffset_ = 0.0;
    std::vector<float> barHeights_;
};
