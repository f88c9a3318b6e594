#pragma once
// The final soul gauge of the result screen: one clipped layer per row of the theme's gauge
// sheet (row 0 empty, row 1 full), the full row revealed from the left at 90 % per second after
// a short pause.

#include <vector>

#include "engine/Node.h"

class ScissorLayer;

class ResultGauge : public engine::Node {
  public:
    /// Seconds before the filling starts, and its speed in percent per second.
    static constexpr float kStartDelay = 0.2f;
    static constexpr float kFillRate = 90.f;

    /// The gauge built from "RESULT_GAUGE_P1" for the course being read; empty rows when the
    /// sheet is missing. Its update is scheduled.
    static engine::RefPtr<ResultGauge> create();
    bool init() override;
    void update(float dt) override;

    float shownValue = 0.f;
    /// The final gauge in whole percent; set by the result screen.
    float targetValue = 0.f;
    float gaugeLength = 0.f;
    float rowHeight = 0.f;
    float elapsed = 0.f;
    /// One clipping layer per sheet row; only row 0 shows until the filling starts.
    std::vector<ScissorLayer*> rows;

  protected:
    ResultGauge() = default;

  private:
    engine::Rect rowRect(float width) const;
};
