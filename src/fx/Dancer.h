#pragma once
// One dancer of the theme (0 to 4): loops the frames of its move 0, one pass lasting the
// dancer's `loopBeat` beats at the shared tempo (GameData::bpm).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Sprite.h"

class Dancer : public engine::Node {
  public:
    /// Dancer `number`, or empty when the theme has no frame for its move 0.
    static engine::RefPtr<Dancer> create(int number);
    bool initWithNumber(int number);
    void update(float dt) override;

    /// Seconds one frame shows at the current tempo.
    float currentFrameTime() const;

    int32_t number = 0;
    int32_t frameIndex = 0;
    float elapsed = 0.f;
    float frameTime = 0.f;
    /// The picture, created when the first frame shows.
    engine::RefPtr<engine::Sprite> sprite;

  protected:
    Dancer() = default;

  private:
    void showFrame(int index);

    /// Each frame's picture file, joined once rather than on every frame shown.
    std::vector<std::string> framePaths_;
};
