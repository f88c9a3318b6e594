#pragma once
// The board of a dan course's result: the overall outcome and score, each song's counts and
// score, and each exam's value with its marks and whether it was met red, gold or failed.

#include <string>
#include <vector>

#include "app/GameData.h"
#include "engine/Label.h"
#include "engine/Node.h"

class DanResultBoard : public engine::Node {
  public:
    static constexpr float kWidth = 1100.f;
    static constexpr float kHeight = 520.f;

    /// The board of `result`, its whole score `score`; the node's origin is its bottom-left corner.
    static engine::RefPtr<DanResultBoard> create(const DanResult& result, int32_t score);
    bool init(const DanResult& result, int32_t score);

    /// The texts shown, row by row (for tests): the outcome, then the songs, then the exams.
    const std::vector<std::string>& rows() const { return rows_; }

  private:
    engine::Label* text(const std::string& value, float size, engine::Vec2 at, engine::Vec2 anchor,
                        engine::Color4B colour);
    std::vector<std::string> rows_;
};
