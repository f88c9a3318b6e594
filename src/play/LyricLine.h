#pragma once
// The line of lyrics below the lane: from each lyric's time on it shows that lyric, until the
// next one (an empty lyric clears the line). Lines too wide for the lane are narrowed to fit.

#include <vector>

#include "chart/Lyric.h"
#include "engine/Label.h"
#include "engine/Node.h"

class LyricLine : public engine::Node {
  public:
    /// Theme units: the text's size, and its distance below the lane's bottom edge.
    static constexpr float kTextSize = 28.f;
    static constexpr float kBelowLane = 40.f;

    /// The line for `lyrics` (in time order), empty until the first lyric's time.
    static engine::RefPtr<LyricLine> create(std::vector<Lyric> lyrics);

    /// Shows the lyric in force at play time `clock` (ms).
    void showAt(double clock);
    /// The text shown ("" when none).
    const std::string& text() const;

  protected:
    LyricLine() = default;

  private:
    bool init() override;

    std::vector<Lyric> lyrics_;
    size_t shown_ = 0;  // lyrics in force: the last one shown is `lyrics_[shown_ - 1]`
    float maxWidth_ = 0.f;
    engine::RefPtr<engine::Label> label_;
};
